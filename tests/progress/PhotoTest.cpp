// Photos after they are taken: the album's pages and deleting from them, the
// viewer's neighbours, the buyer's offer, the puzzle's swaps, and photo lists
// of saves that were damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Hooks.h"
#include "dog/GameTime.h"
#include "frame/Fonts.h"
#include "frame/MyWindow.h"
#include "frame/PopUp.h"
#include "frame/UserFolder.h"
#include "frame/YesOrNo.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Pixmap.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "progress/Aparat.h"
#include "progress/Game.h"
#include "progress/Puzzle.h"
#include "progress/SprzedazFot.h"
#include "support/ScreenDriver.h"
#include "world/CashManager.h"
#include "world/Particles.h"

namespace {

// Fixture for photo tests; each test gets a fresh game whose folder is named after the test, so
// one test's photo files never reach another's. The album, the game and the particles live in
// globals, so TearDown empties them.
class Photos : public ::testing::Test {
  protected:
    // The screens open once for the whole suite; if that fails, every test in it stops.
    static void SetUpTestSuite() { ASSERT_TRUE(driver::openScreens()); }
    void SetUp() override {
        installProgramHooks();
        driver::reset();
        SeedRnd(5);
        game = TGame();
        game.url = std::string(MERROW_TEST_TMP) + "/photos-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Deleting before creating clears files left by an earlier run of the same test.
        DeleteDir(game.url);
        CreateDir(game.url, true);
        // A fixed question text lets the delete test check exactly what the player was asked.
        aparat.pytanie = "DELETE?";
    }
    void TearDown() override {
        game = TGame();
        aparat.kolekcja.clear();
        // A null current page keeps a page pointer from outliving its test.
        aparat.aktStrona = nullptr;
        clearParticles();
    }
    // Photos 1..n over two days (three on the first), each with its file.
    std::vector<FotoRef> photos(int n) {
        // One 800x600 pixmap serves as the picture and as the saved JPEG of every photo.
        TPixmap pixmap(800, 600);
        std::vector<FotoRef> all;
        for (int i = 0; i < 2; ++i) {
            auto d = std::make_shared<TDzienKalendarza>();
            d->nr = i + 1;
            game.dni.push_back(d);
        }
        // Today is the second day, the last one pushed.
        game.dzien = game.dni.back();
        for (int i = 1; i <= n; ++i) {
            auto f = std::make_shared<TFoto>();
            f->img = LoadImage(pixmap);
            f->n = i;
            SavePixmapJPeg(pixmap, file(i));
            game.wszystkieFoty.push_back(f);
            // Photos 1-3 go to day one and the rest to day two; for example, photos(5) gives day
            // one {1,2,3} and day two {4,5}.
            game.dni[i <= 3 ? 0 : 1]->zdjecia.push_back(f);
            all.push_back(f);
        }
        return all;
    }
    std::string file(int n) const { return game.url + "/foto" + IntToText(n) + ".jpg"; }
    // Searches every slot of every album page; -1 means the photo is on no page.
    static int pageOf(const FotoRef& f) {
        for (const auto& page : aparat.kolekcja)
            for (const auto& column : page->zdjecia)
                for (const auto& slot : column)
                    if (slot == f) return page->nr;
        return -1;
    }
};

// Slots are indexed zdjecia[column][row], so reading order fills [0][0], [1][0], [0][1], [1][1].
// Five photos fill page 0 and put photo 5 alone at the top left of page 1.
TEST_F(Photos, AlbumPagesHoldFourPhotosInReadingOrder) {
    const auto all = photos(5);
    aparat.prepare(nullptr);
    ASSERT_EQ(aparat.kolekcja.size(), 2u);
    EXPECT_EQ(aparat.aktStrona, aparat.kolekcja.front());
    const auto& first = aparat.kolekcja[0]->zdjecia;
    EXPECT_EQ(first[0][0], all[0]);  // top left
    EXPECT_EQ(first[1][0], all[1]);  // top right
    EXPECT_EQ(first[0][1], all[2]);  // bottom left
    EXPECT_EQ(first[1][1], all[3]);  // bottom right
    EXPECT_EQ(aparat.kolekcja[1]->nr, 1);
    EXPECT_EQ(aparat.kolekcja[1]->zdjecia[0][0], all[4]);
    EXPECT_FALSE(aparat.kolekcja[1]->zdjecia[1][0]);
    // Leafing stops at both ends.
    aparat.prevPage();
    EXPECT_EQ(aparat.aktStrona->nr, 0);
    aparat.nextPage();
    aparat.nextPage();
    EXPECT_EQ(aparat.aktStrona->nr, 1);
    // A photo whose picture is missing is left out.
    all[1]->img = nullptr;
    aparat.prepare(nullptr);
    EXPECT_EQ(aparat.kolekcja.size(), 1u);
    EXPECT_EQ(pageOf(all[1]), -1);
}

TEST_F(Photos, DeletingComesBackToThePageItWasOn) {
    struct Case {
        const char* name;
        int photos, page, deleted;  // the page shown, the photo deleted (from 1)
        int pagesAfter, pageAfter;  // -1: no page
    };
    // Six photos with page 1 shown (photos 5 and 6): deleting 5 keeps two pages. With five photos,
    // deleting 5 empties page 1, so the view falls back to page 0. Deleting the only photo leaves
    // no page, shown as -1.
    const Case cases[] = {
        {"page 1 of six", 6, 1, 5, 2, 1},
        {"the only photo of the last page", 5, 1, 5, 1, 0},
        {"the last photo of the game", 1, 0, 1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh game in one shared folder, emptied first.
        game = TGame();
        game.url = std::string(MERROW_TEST_TMP) + "/photos-delete";
        DeleteDir(game.url);
        CreateDir(game.url, true);
        const auto all = photos(c.photos);
        aparat.prepare(nullptr);
        aparat.setStronaByNr(c.page);
        driver::reset();
        // Resetting the driver clears the recorded questions; answer 1 confirms the delete.
        driver::answers = {1};
        aparat.usunImage(all[static_cast<std::size_t>(c.deleted - 1)]);
        EXPECT_EQ(driver::questions, std::vector<std::string>{"DELETE?"});
        EXPECT_EQ(aparat.kolekcja.size(), static_cast<std::size_t>(c.pagesAfter));
        EXPECT_EQ(aparat.aktStrona ? aparat.aktStrona->nr : -1, c.pageAfter);
        EXPECT_EQ(FileType(file(c.deleted)), 0) << "its file is gone";
        EXPECT_EQ(game.wszystkieFoty.size(), static_cast<std::size_t>(c.photos))
            << "the others keep their numbers";
    }
}

TEST_F(Photos, NoOnTheQuestionKeepsThePhoto) {
    const auto all = photos(2);
    aparat.prepare(nullptr);
    // Answer 0 refuses, so both the day's list and the file stay.
    driver::answers = {0};
    aparat.usunImage(all[0]);
    EXPECT_EQ(game.dni[0]->zdjecia.size(), 2u);
    EXPECT_EQ(FileType(file(1)), 1);
}

// The viewer's neighbours clamp: previous of the first photo and next of the last photo return the
// photo itself.
TEST_F(Photos, TheViewerStopsAtTheOldestAndTheNewest) {
    const auto all = photos(3);
    EXPECT_EQ(aparat.showPrevPhoto(all[0]), all[0]);
    EXPECT_EQ(aparat.showNextPhoto(all[0]), all[1]);
    EXPECT_EQ(aparat.showPrevPhoto(all[2]), all[1]);
    EXPECT_EQ(aparat.showNextPhoto(all[2]), all[2]);
}

// 5000 draws per seed; one in fifty gives about 100 offers, and 60..140 allows for chance.
TEST(PhotoSale, ABuyerComesAboutOnceInFiftyPhotos) {
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        SeedRnd(seed);
        int offers = 0;
        for (int i = 0; i < 5000; ++i)
            offers += TSprzedazFot::offerComes();
        EXPECT_GT(offers, 60);
        EXPECT_LT(offers, 140);
    }
}

// With four photos, today (day two) holds only photo 4. Cancelling leaves the cash at 100; buying
// adds 25, removes the photo from the day and deletes its file.
TEST_F(Photos, SellingPaysAndTakesThePhotoRefusingKeepsIt) {
    const auto all = photos(4);
    cashManager.kasa = 100;
    sprzedazFot.foto = all[3];
    sprzedazFot.cancel();
    EXPECT_EQ(cashManager.kasa, 100);
    EXPECT_EQ(game.dzien->zdjecia.size(), 1u);
    sprzedazFot.buy();
    EXPECT_EQ(cashManager.kasa, 125);
    EXPECT_TRUE(game.dzien->zdjecia.empty());
    EXPECT_EQ(FileType(file(4)), 0);
    EXPECT_EQ(sprzedazFot.goExit, 1);
}

// Adds a prepared board with no piece selected and none under the pointer.
class PuzzleBoard : public Photos {
  protected:
    void SetUp() override {
        Photos::SetUp();
        puzzle._preparePuzzles(nullptr);
        puzzle.clicked = puzzle.over = nullptr;
    }
    // Frame f sits at column f%5, row f/5; frame 7 is puzzle[2][1].
    static PuzelRef piece(int frame) { return puzzle.puzzle[frame % 5][frame / 5]; }
};

// The first click selects piece 0, and the second click on it keeps it selected. Clicking piece 1
// then swaps the two back, locks both as "OK" and clears the selection.
TEST_F(PuzzleBoard, TwoPiecesSwappedHomeLockWithTheirParticles) {
    // Pieces 0 and 1 trade places: both are away from home.
    TPuzzle::changePositionShuffle(piece(0), piece(1));
    EXPECT_FALSE(puzzle.solved());
    puzzle.clickPuzzel(piece(0));
    puzzle.clickPuzzel(piece(0));
    EXPECT_EQ(puzzle.clicked, piece(0)) << "clicking the selected piece again keeps it";
    puzzle.clickPuzzel(piece(1));
    EXPECT_FALSE(puzzle.clicked);
    EXPECT_EQ(piece(0)->state, "OK");
    EXPECT_EQ(piece(1)->state, "OK");
    EXPECT_EQ(particles.size(), 32u);
    EXPECT_FALSE(piece(0)->update()) << "a locked piece no longer answers the pointer";
    EXPECT_TRUE(puzzle.solved());
}

// Piece 12 (column 2, row 2) is never moved, so it stays loose with an empty state yet sits in its
// home cell; swapping 2 and 7 back then solves the board.
TEST_F(PuzzleBoard, APieceTheShuffleLeavesAtHomeStaysLooseButCounts) {
    // Pieces 2 and 7 swap, 12 is untouched: loose yet at home.
    TPuzzle::changePositionShuffle(piece(2), piece(7));
    EXPECT_EQ(piece(12)->state, "");
    EXPECT_TRUE(piece(12)->checkPosition1());
    EXPECT_EQ(puzzle.pieceAt(2, 0), piece(7));
    puzzle.changePosition(piece(2), piece(7));
    EXPECT_TRUE(puzzle.solved());
}

// After a shuffle, the 25 cells sorted by frame must read 0..24: every frame appears exactly once
// and no cell is empty.
TEST_F(PuzzleBoard, ShufflingKeepsEveryCellFilledOnce) {
    SeedRnd(3);
    puzzle._prepareShuffle();
    std::vector<int> seen;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const PuzelRef p = puzzle.pieceAt(c, r);
            ASSERT_TRUE(p);
            seen.push_back(p->frame);
        }
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(puzzle.solved());
}

}  // namespace
