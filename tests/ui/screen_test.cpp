// What the window's buffer holds after each of a random sequence of frames: ticks, angles,
// views, eccentricities, sectors, resizes, parts of the buffer lost and failed frames in
// between, and, where the platform has several screens (screens/scaled.json: 125 %, 150 %,
// 200 % and 300 %), moves of the window from one to another. It is always the frame on screen
// drawn whole on a fresh image at the screen's own pixels.
#include "form_fixture.h"
#include "image_difference.h"
#include "raster/frame_drawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <random>

namespace {

class ScreenTest : public FormTest { };

TEST_F(ScreenTest, ShowsTheLastFrameAfterEveryStep) {
    std::mt19937 random(1221);
    const QList<QScreen*> screens = QGuiApplication::screens();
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
        case 7:
            if (screens.size() > 1) { // the window dragged to another screen
                const QScreen* screen = screens[int(random() % screens.size())];
                form->move(screen->geometry().topLeft() + QPoint(20, 20));
                QTest::qWait(20);
                break;
            }
            [[fallthrough]];
        case 6: {
            // The window system lost part of the buffer, and asks for it again.
            const QRect lost = QRect(int(random() % 400), int(random() % 300),
                                   1 + int(random() % 300), 1 + int(random() % 200))
                & form->PaintBox1->rect();
            QPainter(&WindowBuffer())
                .fillRect(
                    lost.translated(form->PaintBox1->mapTo(form.get(), QPoint())), Qt::magenta);
            form->PaintBox1->update(lost);
            QTest::qWait(5);
            break;
        }
        default:
            counter.now += 10;
            form->Timer1Timer();
        }
        Settle();
        // A loaded machine may bring the window system's paint of a resized window a little
        // later; pixels that are wrong stay wrong, and the difference is told below.
        static_cast<void>(QTest::qWaitFor(
            [&] { return ImageDifference(Shown(), ShownFrameDrawnWhole()).empty(); }, 1000));
        ASSERT_EQ(ImageDifference(Shown(), ShownFrameDrawnWhole()), "")
            << "step " << step << " at " << Ratio() << " device pixels to a pixel";
        if (failing) {
            EXPECT_EQ(Shown(), before) << "a failed frame leaves the last one";
            form->PaintBox1->repaint(); // the frame fails again, and the last one stays
            ASSERT_EQ(Shown(), before) << "step " << step;
            form->SpinEdit1->SetValue(60);
        }
    }
}

} // namespace

namespace {

// The area's pixels in the window's buffer as far as Qt lets a widget paint them: to the last
// device row and column a scaled screen gives a part of a logical pixel, as Qt rounds the
// widget's extent there. (Qt clips a widget's painting at the widget's own ratio, which it
// rounds to a multiple of 1/65536: at 110 % a window 5 pixels high has a buffer of 6 rows, of
// which no widget can paint the last.)
QImage AreaAsFarAsPainted(const QImage& buffer, const QWidget& area) {
    const qreal widget = area.devicePixelRatioF();
    const QPoint at = area.mapTo(area.window(), QPoint());
    const QRect device(QPoint(qRound(at.x() * widget), qRound(at.y() * widget)),
        QPoint(qRound((at.x() + area.width()) * widget) - 1,
            qRound((at.y() + area.height()) * widget) - 1));
    QImage shown = buffer.copy(device & buffer.rect()).convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

// Found from outside: in the tiniest areas, the device row or column at the frame's far edge
// stayed white after a frame failed or the whole window was painted again.
TEST_F(ScreenTest, TiniestAreasShowTheFrameToTheirLastPixel) {
    for (int width = 1; width <= 9; width += 2) {
        for (int height = 1; height <= 9; height += 2) {
            form->resize(TForm1::kPanelWidth + width, height);
            QTest::qWait(5);
            Settle();
            form->SpinEdit1->Editor()->setText("150"); // the frames fail from here
            form->repaint();
            Settle();
            const QImage shown = AreaAsFarAsPainted(WindowBuffer(), *form->PaintBox1);
            QImage whole(shown.size(), QImage::Format_RGB32);
            DrawFrameRegion(*form->ShownFrame(), whole, Ratio(), whole.rect(), { 255, 255, 255 });
            ASSERT_EQ(ImageDifference(shown, whole), "")
                << width << "x" << height << " at " << Ratio();
            form->SpinEdit1->SetValue(60);
            Settle();
        }
    }
}

// Found from outside: at 110 % on Qt 6.4 the picture was a device column and row larger than
// the area Qt lets the widget paint (its ratio rounded to 1/65536), the extra column holding
// orbit pixels no screen showed.
TEST_F(ScreenTest, ThePictureIsTheAreaAsFarAsPainted) {
    form->SpinEdit1->SetValue(88);
    form->SpinEdit3->SetValue(216);
    for (int width = 1; width <= 64; width += 9) {
        for (int height = 1; height <= 64; height += 9) {
            form->resize(TForm1::kPanelWidth + width, height);
            QTest::qWait(5);
            form->repaint();
            Settle();
            QImage picture = form->PaintBox1->Picture();
            picture.setDevicePixelRatio(1);
            ASSERT_EQ(ImageDifference(picture.convertToFormat(QImage::Format_RGB32),
                          AreaAsFarAsPainted(WindowBuffer(), *form->PaintBox1)),
                "")
                << width << "x" << height << " at " << Ratio();
        }
    }
}

// Regression: a sector recorded before the drawing area changed its size, or before the window
// moved to a screen of another scale, kept its points at the old orbit's pixels and stuck out of
// the new one until the sectors were cleared at 300°.
TEST_F(ScreenTest, RecordedSectorsFollowTheOrbitThroughResizesAndMoves) {
    form->RadioButton2->click();
    form->SpinEdit3->SetValue(15);
    std::int32_t angle = 15;
    const auto tick = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            counter.now += 10;
            form->Timer1Timer();
            ++angle;
        }
        Settle();
    };
    tick(25);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QSize sizes[] = { { 1100, 760 }, { 500, 400 }, { 887, 563 } };
    for (int change = 0; change < 6; ++change) {
        if (change % 2 == 0 || screens.size() < 2)
            form->resize(sizes[(change / 2) % 3]);
        else
            form->move(
                screens[(change / 2) % screens.size()]->geometry().topLeft() + QPoint(20, 20));
        QTest::qWait(20);
        Settle();
        tick(4);
        // The frame on screen is the one whose sectors were recorded at this size all along.
        const QSize area = form->PaintBox1->size();
        SectorState sectors;
        DisplayList expected;
        for (std::int32_t a = 15; a <= angle; ++a) {
            expected = DisplayList();
            DrawFrame(expected, { area.width(), area.height(), 60, 60, a, View::SecondLaw },
                sectors, counter);
        }
        ASSERT_TRUE(form->ShownFrame()->Calls() == expected.Calls())
            << "change " << change << " to " << area.width() << "x" << area.height() << " at "
            << Ratio();
    }
}

} // namespace

namespace {

// Found from outside: with the frames failing, a window grown beyond the kept frame was painted
// beyond it at device coordinates taken for logical ones, so that at any ratio but 1 most of the
// new area stayed black and the kept frame was cut.
TEST_F(ScreenTest, GrownWhileTheFramesFailIsTheKeptFrameAndTheBackground) {
    struct Growth {
        QSize from, to;
    };
    for (const Growth g :
        { Growth { { 29, 35 }, { 773, 800 } }, Growth { { 300, 200 }, { 900, 640 } } }) {
        form->resize(TForm1::kPanelWidth + g.from.width(), g.from.height());
        QTest::qWait(5);
        Settle();
        form->SpinEdit1->Editor()->setText("-136"); // the frames fail from here
        Settle();
        form->resize(TForm1::kPanelWidth + g.to.width(), g.to.height());
        QTest::qWait(20);
        Settle();
        const QImage shown = Shown();
        const QImage kept = ShownFrameDrawnWhole();
        // The device row and column the frame's edge passes through may be either's.
        const QSize frame = form->PaintBox1->FrameSize();
        const int inside = int(frame.width() * Ratio()), below = int(frame.height() * Ratio());
        const QColor background = form->PaintBox1->palette().color(QPalette::Window);
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (x < inside && y < below)
                    wrong += shown.pixel(x, y) != kept.pixel(x, y);
                else if (x > inside || y > below)
                    wrong += shown.pixelColor(x, y) != background;
            }
        EXPECT_EQ(wrong, 0) << g.from.width() << "x" << g.from.height() << " to " << g.to.width()
                            << "x" << g.to.height() << " at " << Ratio();
        form->SpinEdit1->SetValue(60);
        Settle();
    }
}

} // namespace
