// A prepared start: the window opens with what the command line sets, as if set by hand.
#include "form_fixture.h"
#include "ui/prepared_start.h"

#include <QRadioButton>

namespace {

TEST_F(FormTest, APreparedStartOpensAsIfSetByHand) {
    const StartRequest request = ReadStartOptions(
        { "--view", "3", "--eccentricity", "80", "--angle=200", "--companion", "30", "--run" },
        "1.0.0");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(request));
    OpenPrepared(*form, std::get<StartOptions>(request));
    EXPECT_TRUE(form->RadioButton3->isChecked());
    EXPECT_EQ(Text(form->SpinEdit1), "80");
    EXPECT_EQ(Text(form->SpinEdit3), "200");
    EXPECT_EQ(Text(form->SpinEdit2), "30");
    EXPECT_TRUE(form->Timer1->Enabled()) << "the animation runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(form->SpinEdit3) != "200"; }));
    form->Button1Click();
    Settle();
    EXPECT_EQ(Shown(), ExpectedFrame(80, 30, Text(form->SpinEdit3).toInt(), View::ThirdLaw));
    EXPECT_FALSE(form->isFullScreen());
}

TEST_F(FormTest, APreparedStartWithNothingSetOpensTheDesignTimeWindow) {
    OpenPrepared(*form, StartOptions {});
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(Text(form->SpinEdit3), "60");
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(Shown(), ExpectedFrame(60, 60, 60));
}

} // namespace
