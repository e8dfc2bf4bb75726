#pragma once

#include "platform/error_box.h"

#include <QStringList>
#include <functional>

// Writes down what the error box would show; whileOpen runs as if the user were still looking
// at the box, so that a test can make events arrive meanwhile.
class FakeErrorBox final : public ErrorBox {
public:
    void Show(const QString& message, const QString& explained) override {
        shown << message;
        explanations << explained;
        if (whileOpen)
            whileOpen();
    }

    QStringList shown;
    QStringList explanations;
    std::function<void()> whileOpen;
};
