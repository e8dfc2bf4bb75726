// A window of Qt's own widgets laid out as kepler's panel is: labelled spin boxes, three radio
// buttons and a push button described by a text. What Orca says for it is how this Orca
// phrases Qt's widgets, which kepler's window is read against.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QSpinBox* AddSpinBox(QFormLayout& form, const QString& label, int maximum) {
    auto* box = new QSpinBox;
    box->setRange(0, maximum);
    box->setValue(60);
    form.addRow(label, box); // the label is the box's buddy
    return box;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plain"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Keplersche Gesetze"));
    auto* form = new QFormLayout(&window);
    AddSpinBox(*form, QStringLiteral("Exzentr. 1"), 98);
    AddSpinBox(*form, QStringLiteral("Exzentr. 2"), 98);
    auto* views = new QVBoxLayout;
    for (const char* view : { "1.Gesetz", "2.Gesetz", "3.Gesetz" })
        views->addWidget(new QRadioButton(QString::fromUtf8(view)));
    static_cast<QRadioButton*>(views->itemAt(0)->widget())->setChecked(true);
    form->addRow(views);
    AddSpinBox(*form, QString::fromUtf8("Winkel in °"), 360);
    auto* button = new QPushButton(QStringLiteral("Simulation"));
    button->setAccessibleDescription(QStringLiteral("Beschreibung."));
    form->addRow(button);
    window.show();
    button->setFocus();
    return application.exec();
}
