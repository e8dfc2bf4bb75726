#include "ui/prepared_start.h"

#include "platform/main_window.h"
#include "platform/spin_edit.h"
#include "ui/form.h"
#include "ui/motion_sound.h"
#include "ui/time_tool.h"
#include "ui/tool_switches.h"

#include <QRadioButton>

void OpenPrepared(TForm1& form, const StartOptions& options, QScreen* screen) {
    if (options.view) {
        QRadioButton* const views[] = { form.RadioButton1, form.RadioButton2, form.RadioButton3 };
        views[*options.view - 1]->setChecked(true);
    }
    if (options.eccentricity)
        form.SpinEdit1->SetValue(*options.eccentricity);
    if (options.angle)
        form.SpinEdit3->SetValue(*options.angle);
    if (options.planet != nullptr)
        form.Tools().ChooseOrbit(options.planet, false);
    if (options.companion)
        form.SpinEdit2->SetValue(*options.companion);
    if (options.tools)
        form.Tools().SetOn(*options.tools);
    if (screen != nullptr)
        form.MoveToScreen(*screen);
    ShowMainWindow(form, options.fullscreen);
    // For this start: what Strg+T and the menu set stays remembered as it was.
    if (options.noSound || options.sound)
        form.Sound().SetOnForThisStart(!options.noSound);
    if (options.speed)
        form.Time().SetSpeed(*options.speed, false);
    if (options.run)
        form.Button1Click();
}
