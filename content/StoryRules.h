#pragma once

// The story facts the simulation acts on and the pack checker reasons
// about: what a new game starts with, the personal projects on offer, the
// comic series, and the story items that choose the ending.

// The story items every new game starts with (one of each).
inline constexpr const char* STARTING_ITEMS[6] = {"New to Park",    "Standard Park Description",
                                                  "New to Library", "Library Travel First",
                                                  "New to Museum",  "New to Gallery"};

// The personal projects on offer from the start.
inline constexpr const char* OPEN_PROJECTS[6] = {
    "New Look: Basic Sun Dress", "New Look: Embroidered Sun Dress", "New Look: Wearable Art",
    "New Look: Japanese Gown",   "Make My Own Comic Book",          "Writing a Book"};

// The comic series; each continues with "<series> #2 of 6" to "#6 of 6".
inline constexpr const char* COMIC_SERIES[4] = {"A Rose Named Daisy", "Call Me Ninja",
                                                "Wickershams", "Yours Sincerely"};
// The items that choose a series, and the series each one starts.
struct TComicType {
    const char* item;
    const char* series;
};
inline constexpr TComicType COMIC_TYPES[4] = {{"Comic - TYPE A", "A Rose Named Daisy"},
                                              {"Comic - TYPE B", "Wickershams"},
                                              {"Comic - TYPE C", "Call Me Ninja"},
                                              {"Comic - TYPE D", "Yours Sincerely"}};

// Items that open a personal project when a page gives them.
inline constexpr const char* UNLOCK_BOOK_ITEM = "Unlock Book";
inline constexpr const char* UNLOCK_BOOK_TASK = "Justin's Request";
inline constexpr const char* UNLOCK_MASTERPIECE_ITEM = "Unlock Masterpiece";
inline constexpr const char* UNLOCK_MASTERPIECE_TASK = "Paint My Masterpiece!";
