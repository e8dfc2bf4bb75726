#include "lesson/view.h"

ViewNames NamesOf(View view) {
    switch (view) {
    case View::FirstLaw:
        return { "1.Gesetz", "1. Gesetz" };
    case View::SecondLaw:
        return { "2.Gesetz", "2. Gesetz" };
    case View::ThirdLaw:
        return { "3.Gesetz", "3. Gesetz" };
    }
    return { "", "" };
}
