#pragma once

#include "platform/beep.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLineEdit;
class QToolButton;
class QWheelEvent;

// An integer edit with up/down buttons whose value lives in its text: every read parses the
// text afresh, and typed text is not clamped until the edit loses the focus. Qt's QSpinBox
// validates while the user types and cannot behave this way.
class TSpinEdit : public QWidget {
    Q_OBJECT

public:
    // Delay before the first repeated step while an up/down button is held, and the interval
    // of the steps after it, in milliseconds.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

    TSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
        QWidget* parent = nullptr);

    std::int32_t MinValue() const { return minValue_; }
    std::int32_t MaxValue() const { return maxValue_; }
    // The text's integer value, unclamped; a text that is no integer reads as MinValue().
    std::int32_t Value() const;
    // Clamps to MinValue()…MaxValue() and rewrites the text only where the new text differs,
    // so that a set leaving the text as it was fires no Changed().
    void SetValue(std::int64_t value);

    void SetMaxLength(int characters);
    // The up and down buttons one above the other at the right (as they start), or side by side,
    // each a square of the edit's height, down left of up: a finger's targets.
    void PlaceArrowsBeside(bool beside);

    // While held, changes of the value reach assistive technology only when told, not with each
    // change of the text: a running animation sets the angle a hundred times a second, and a
    // screen reader should hear the lesson, not a clock. Released, the value is told once more.
    void HoldAccessibleValue(bool hold);
    // Tells assistive technology the value where it changed since it was last told.
    void TellAccessibleValue();
    void SetBeep(Beep beep) { beep_ = std::move(beep); }

    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    // Once for every change of the text, typed or set.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsAcceptedKey(const QString& typed) const;
    void PlaceParts();
    void Step(int by);
    // A notch of the mouse wheel over the field or its buttons steps the value as Up and Down
    // do, and gives the field the focus, as pressing a button does; a touchpad's finer turns
    // add up to notches.
    void Turn(const QWheelEvent& wheel);

    std::int32_t minValue_;
    std::int32_t maxValue_;
    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    Beep beep_ = SystemBeep;
    bool arrowsBeside_ = false;
    bool held_ = false;
    QString toldText_; // what assistive technology was told last while held
    // The text read last and its value: a tick reads the angle several times over.
    mutable std::optional<QString> readText_;
    mutable std::int32_t readValue_ = 0;
    int wheelTurned_ = 0; // of a notch, in eighths of a degree, not yet stepped
};
