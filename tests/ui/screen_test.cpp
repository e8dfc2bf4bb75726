// What the window's buffer holds after each of a random sequence of frames: ticks, angles,
// views, eccentricities, sectors, resizes and failed frames in between.
#include "form_fixture.h"

#include <QRadioButton>
#include <random>

namespace {

class ScreenTest : public FormTest {
protected:
    // The drawing area's pixels in the window's buffer.
    QImage OnScreen() const {
        const QRect area(form->PaintBox1->mapTo(form.get(), QPoint(0, 0)), form->PaintBox1->size());
        return WindowBuffer().copy(area).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ScreenTest, ShowsTheLastFrameAfterEveryStep) {
    std::mt19937 random(1221);
    form->RadioButton2->click();
    QRadioButton* views[] = { form->RadioButton1, form->RadioButton2, form->RadioButton3 };
    for (int step = 0; step < 300; ++step) {
        const QImage before = Shown();
        bool failing = false;
        switch (random() % 30) {
        case 0:
            views[random() % 3]->click();
            break;
        case 1:
            form->SpinEdit1->SetValue(random() % 99);
            break;
        case 2:
            form->SpinEdit2->SetValue(random() % 99);
            break;
        case 3:
            form->SpinEdit1->Editor()->setText("101");
            failing = true;
            break;
        case 4:
            form->resize(400 + int(random() % 800), 300 + int(random() % 500));
            QTest::qWait(20);
            break;
        case 5:
            form->PaintBox1->repaint();
            break;
        default:
            counter.now += 10;
            form->Timer1Timer();
        }
        Settle();
        ASSERT_EQ(OnScreen(), Shown()) << "step " << step;
        if (failing) {
            EXPECT_EQ(Shown(), before) << "a failed frame leaves the last one";
            form->PaintBox1->repaint(); // the frame fails again, and the last one stays
            ASSERT_EQ(OnScreen(), before) << "step " << step;
            form->SpinEdit1->SetValue(60);
        }
    }
}

} // namespace
