/*
 * Keeps the animation's pace in percent and offers it as checkable menu items, beside keyed items
 * that slow it down or step the picture. A pace item and Slower() both end in SetSpeed(), which
 * stores the pace, updates the checks, hands the pace to `paced` and announces it if asked. The
 * step items go straight to `step` and leave the pace alone.
 */
#include "ui/time_tool.h"

#include "ui/keyed_item.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <utility>

QString SpeedName(int percent) {
    // Only %1 is replaced; the last % has no digit after it and stays as the percent sign.
    return (percent >= 100 ? QStringLiteral("Tempo %1 %") : QStringLiteral("Zeitlupe %1 %"))
        .arg(percent);
}

TimeTool::TimeTool(QWidget& window, QMenu& tools, std::function<void(int)> paced,
    std::function<void(int)> step, std::function<void(const QString&)> tell)
    : QObject(&window)
    , paced_(std::move(paced))
    , tell_(std::move(tell))
    , speeds_(new QActionGroup(this)) {
    for (const int speed : kMenuSpeeds) {
        QAction* item = tools.addAction(SpeedName(speed));
        item->setCheckable(true);
        item->setChecked(speed == speed_);
        item->setData(speed);
        speeds_->addAction(item);
        connect(item, &QAction::triggered, this, [this, speed] { SetSpeed(speed, true); });
    }
    connect(AddKeyedItem(window, tools, QStringLiteral("Langsamer"), QKeySequence(Qt::Key_F2)),
        &QAction::triggered, this, &TimeTool::Slower);
    tools.addSeparator();
    // A page's keys, which no control of the window uses: the spin edits step with Up and Down.
    connect(
        AddKeyedItem(window, tools, QStringLiteral("Schritt vor"), QKeySequence(Qt::Key_PageDown)),
        &QAction::triggered, this, [step] { step(+1); });
    connect(
        AddKeyedItem(window, tools, QStringLiteral("Schritt zurück"), QKeySequence(Qt::Key_PageUp)),
        &QAction::triggered, this, [step] { step(-1); });
}

void TimeTool::SetSpeed(int percent, bool told) {
    speed_ = percent;
    // setChecked() emits no triggered, so this cannot call SetSpeed() again. A pace the menu
    // lacks, such as 30, leaves no item checked.
    for (QAction* item : speeds_->actions())
        item->setChecked(item->data().toInt() == percent);
    paced_(percent);
    if (told)
        tell_(SpeedName(percent));
}

// Relies on kMenuSpeeds falling: at 30 the search passes 100 and 50 and stops at 25.
void TimeTool::Slower() {
    // 100, 50, 25, 10, and from the slowest back to 100; a pace between goes to the next one
    // below it.
    const auto next = std::find_if(
        kMenuSpeeds.begin(), kMenuSpeeds.end(), [this](int speed) { return speed < speed_; });
    SetSpeed(next == kMenuSpeeds.end() ? kMenuSpeeds.front() : *next, true);
}
