/*
 * Builds the checkable menu items for the picture's tools and for the real orbits, and holds which
 * of them are on. A click runs Switch() or ChooseOrbit(), which change the state first, then bring
 * the checks in line through ShowChecks(), and call `changed` last, so a redraw reads the new
 * state. EccentricityIs() is the way back: it drops the chosen body once the eccentricity no
 * longer matches it.
 */
#include "ui/tool_switches.h"

#include "lesson/decimal_comma.h"
#include "ui/keyed_item.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <utility>

// F1, F2 and F11 are the window's; F5 would reload the page in a browser that saw it first.
const std::array<ToolSwitch, 5> kToolSwitches { {
    { &ToolSet::areas, "areas", "Flächen messen", Qt::Key_F3 },
    { &ToolSet::keepPair, "keep", "Flächenpaar stehen lassen", Qt::Key_F4 },
    { &ToolSet::landmarks, "landmarks", "Perihel, Aphel und Halbachsen", Qt::Key_F6 },
    { &ToolSet::table, "table", "Tabelle zum 3. Gesetz", Qt::Key_F7 },
    { &ToolSet::arrows, "arrows", "Geschwindigkeitspfeil", Qt::Key_F8 },
} };

namespace {

const QString kNoOrbit = QStringLiteral("Eigene Bahn");

// A string_view need not end in a zero byte, so its length is passed along.
QString Name(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

QString OrbitWords(const RealOrbit* orbit) {
    if (orbit == nullptr)
        return QStringLiteral("Keine echte Bahn");
    return QStringLiteral("%1: Exzentrizität %2, große Halbachse %3 AE, Umlaufzeit %4 Jahre")
        .arg(Name(orbit->name), QString::fromStdString(DecimalUpTo(orbit->e, 4)),
            QString::fromStdString(DecimalUpTo(orbit->axisAu, 3)),
            QString::fromStdString(DecimalUpTo(orbit->periodYears, 3)));
}

ToolSwitches::ToolSwitches(QWidget& window, QMenu& tools, std::function<void()> changed,
    std::function<void(int)> setEccentricity, std::function<void(const QString&)> tell)
    : QObject(&window)
    , changed_(std::move(changed))
    , setEccentricity_(std::move(setEccentricity))
    , tell_(std::move(tell))
    , orbits_(new QActionGroup(this)) {
    tools.addSeparator();
    for (const ToolSwitch& tool : kToolSwitches) {
        QAction* item
            = AddKeyedItem(window, tools, QString::fromUtf8(tool.name), QKeySequence(tool.key));
        item->setCheckable(true);
        switches_.push_back(item);
        // `tool` refers into the global kToolSwitches, so the reference outlives this loop.
        connect(item, &QAction::triggered, this, [this, &tool](bool on) { Switch(tool, on); });
    }
    QMenu* orbits = tools.addMenu(QStringLiteral("Echte Bahn"));
    const auto addOrbit = [&](const QString& name, const RealOrbit* orbit) {
        QAction* item = orbits->addAction(name);
        item->setCheckable(true);
        item->setChecked(orbit == nullptr);
        orbits_->addAction(item);
        connect(item, &QAction::triggered, this, [this, orbit] { ChooseOrbit(orbit, true); });
    };
    // Must be added first: ShowChecks() takes item 0 as no body and item i as body i - 1.
    addOrbit(kNoOrbit, nullptr);
    // The entry's address is kept and later compared, so RealOrbits() has to give the same lasting
    // elements at each call.
    for (const RealOrbit& orbit : RealOrbits())
        addOrbit(Name(orbit.name), &orbit);
}

void ToolSwitches::Switch(const ToolSwitch& tool, bool on) {
    on_.*tool.field = on;
    ShowChecks();
    tell_(QStringLiteral("%1: %2").arg(
        QString::fromUtf8(tool.name), on ? QStringLiteral("an") : QStringLiteral("aus")));
    changed_();
}

void ToolSwitches::SetOn(const ToolSet& on) {
    on_ = on;
    ShowChecks();
    changed_();
}

// Sets every check from on_ and orbit_, whatever the click itself toggled. With the third body
// chosen, item 3 matches &bodies[2] and is the one checked.
void ToolSwitches::ShowChecks() {
    for (std::size_t i = 0; i < kToolSwitches.size(); ++i)
        switches_[i]->setChecked(on_.*kToolSwitches[i].field);
    const QList<QAction*> items = orbits_->actions();
    const auto bodies = RealOrbits();
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == 0 ? orbit_ == nullptr : orbit_ == &bodies[std::size_t(i - 1)]);
}

// orbit_ is set before setEccentricity_ runs, so if that call comes back through EccentricityIs()
// with the same percent, the body stays chosen. Choosing none leaves the eccentricity as it is.
void ToolSwitches::ChooseOrbit(const RealOrbit* orbit, bool told) {
    orbit_ = orbit;
    ShowChecks();
    if (orbit != nullptr)
        setEccentricity_(orbit->Percent());
    if (told)
        tell_(OrbitWords(orbit));
    changed_();
}

// Compares whole percents: for a body whose Percent() is 9, a 9 set by hand keeps it and a 10
// drops it. It neither announces the change nor calls changed_, so a redraw is up to the caller.
void ToolSwitches::EccentricityIs(int percent) {
    if (orbit_ == nullptr || orbit_->Percent() == percent)
        return;
    orbit_ = nullptr;
    ShowChecks();
}
