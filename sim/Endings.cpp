/*
 * Picks the ending of a won game by testing rules in a fixed order. The rules read the counts of
 * story items the global player holds, her dress count and the endings she has seen. The choice is
 * then recorded in the seen flags and logged.
 */
#include "Endings.h"

#include "DressList.h"
#include "Player.h"
#include "SimLog.h"

namespace {

int32_t Count(const TPlayer& p, const std::string& name) {
    const auto item = p.Item(name);
    // An item she lacks counts as 0.
    return item ? item->count : 0;
}

// The first page of an ending and the seen flags it sets (-1: none).
struct Choice {
    const char* page;
    int flag;
    int secondFlag = -1;
};

// The rules in their order; the first that applies wins.
Choice Choose(const TPlayer& p) {
    if (Count(p, "Play Perfect Ending - Alan") > 0) return {"Ending_Allen01.dif", 0};
    if (Count(p, "Play Perfect Ending - Justin") > 0) return {"Ending_Justin01.dif", 1};
    if (Count(p, "Play Perfect Ending - Melody") > 0) return {"Ending_Melody01.dif", 2};
    const int32_t g = Count(p, "New to Gallery");
    const int32_t n = Count(p, "Comic - NAMED");
    const int32_t j = Count(p, "Justin - Friendship");
    const int32_t s = Count(p, "Player_Story");
    if (g > 3) {
        // E.g. g = 5, n = 1, j = 1 fails this test (g is not above 6) and both tests below it, so
        // generic ending 04 with flag 6 is chosen.
        if (n != 0 && j != 0 && g > 6) {
            const int dresses = p.wardrobe ? p.wardrobe->totaldresses : 0;
            // The dressmaker ending is offered only while flag 3 is unseen; choosing it also marks
            // flag 13.
            if (dresses >= p.hasruffledress + ALL_DRESSES && p.endingsviewed[3] == 0) {
                return {"Ending_Dressmaker01.dif", 3, 13};
            }
            return {"Ending_Generic11.dif", 13};
        }
        if (n != 0 && j == 0) {
            return g < 6 ? Choice{"Ending_Generic06.dif", 8} : Choice{"Ending_Generic07.dif", 9};
        }
        if (n == 0 && j == 1) {
            return g < 6 ? Choice{"Ending_Generic08.dif", 10} : Choice{"Ending_Generic09.dif", 11};
        }
        return g < 6 ? Choice{"Ending_Generic04.dif", 6} : Choice{"Ending_Generic05.dif", 7};
    }
    if (j == 1) {
        if (n == 1) return {"Ending_Generic10.dif", 12};
        if (n == 0) {
            return s > 1 ? Choice{"Ending_Generic12.dif", 15} : Choice{"Ending_Generic03.dif", 5};
        }
        // Here j is 1 and n is neither 0 nor 1, so there is no ending.
        return {"", -1};
    }
    if (n == 1) return {"Ending_Generic02.dif", 4};
    return {"Ending_Generic01.dif", 14};
}

} // namespace

std::string ChooseEnding() {
    SimLog.Write("Entering Public Function ChooseEnding()");
    const Choice choice = Choose(*Player);
    if (choice.page[0] == '\0') {
        SimLog.Write("No ending found. Exiting Public Function ChooseEnding()");
        return "";
    }
    // Both flags of the dressmaker ending are set; -1 entries are skipped.
    for (int flag : {choice.flag, choice.secondFlag}) {
        if (flag >= 0) Player->endingsviewed[static_cast<size_t>(flag)] = 1;
    }
    SimLog.Write(std::string(choice.page) + " selected.");
    SimLog.Write("Exiting Public Function ChooseEnding()");
    return choice.page;
}
