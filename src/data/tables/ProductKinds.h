#pragma once

// The shop's products. The numbers are the `id` of the product table rows and the `iab_id` of the package
// offers, and they are stored in the player's purchase records: never renumber.
enum class PURCHASE_KIND : int {
    NONE = -1,
    HINT5 = 0,
    HINT25 = 1,
    UNDO5 = 2,
    UNDO25 = 3,
    SHUFFLE5 = 4,
    SHUFFLE25 = 5,
    MAGIC5 = 6,
    MAGIC25 = 7,
    SPECIAL = 8,
    ULTIMATE = 9,
    STAR50 = 10,
    STAR100 = 11,
    STAR500 = 12,
    STAR1000 = 13,
    ADSKIP = 14,
    Limited01 = 15,
    Limited02 = 16,
    EVENTPACKAGE_01 = 17,
    EVENTPACKAGE_02 = 18,
    EVENTPACKAGE_03 = 19,
    EVENTPACKAGE_04 = 20,
    EVENTPACKAGE_05 = 21,
    CHRISTMAS_OZ = 22,
    CHRISTMAS_ALICE = 23,
    BLUESTAR100 = 24,
    BLUESTAR500 = 25,
};

// The timed package offers.
enum class EVENT_PACKAGE_ID : int { NONE = 0, ID_01 = 1, ID_02 = 2, ID_03 = 3, ID_04 = 4, ID_05 = 5 };
