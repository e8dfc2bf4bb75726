#pragma once

// The three views of the window, one for each of Kepler's laws.
enum class View {
    FirstLaw, // the orbit, the Sun and the planet
    SecondLaw, // adds the two equal-time sectors
    ThirdLaw, // adds the companion orbit, whose planet goes round twice as fast
};

// What a view is called: on its button, and in words, as the description, the announcements and
// a picture's name write it.
struct ViewNames {
    const char* caption; // "2.Gesetz"
    const char* words; // "2. Gesetz"
};
ViewNames NamesOf(View view);
