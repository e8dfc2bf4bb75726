#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The teacher's time: the animation's pace (100 %, or a slow motion of 50, 25 or 10 %) and a
// single step of one degree forward or back while it stands, in the picture's menu under
// "Werkzeuge" with their keys, wherever the focus is in the window. Each change is told. At
// 100 %, which is where every start begins unless its options ask otherwise, nothing differs.
class TimeTool : public QObject {
    Q_OBJECT

public:
    static constexpr std::array<int, 4> kMenuSpeeds { 100, 50, 25, 10 };

    // Its items go into `tools`, the submenu "Werkzeuge"; `paced` takes the pace in percent,
    // `step` a step of +1 or −1 degree.
    TimeTool(QWidget& window, QMenu& tools, std::function<void(int)> paced,
        std::function<void(int)> step, std::function<void(const QString&)> tell);

    int Speed() const { return speed_; }
    // Sets the pace, from the menu or a start's options; `told` says so to assistive
    // technology.
    void SetSpeed(int percent, bool told);

private:
    void Slower();
    std::function<void(int)> paced_;
    std::function<void(const QString&)> tell_;
    QActionGroup* speeds_;
    int speed_ = 100;
};

// "Tempo 100 %", "Zeitlupe 25 %": a pace as the menu and the announcements name it.
QString SpeedName(int percent);
