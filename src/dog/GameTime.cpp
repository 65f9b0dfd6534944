/*
 * Advances the game calendar and clock. update runs once per frame and adds a unit whenever the
 * 100 ms wall-clock deadline has passed; every tenth unit moves TData on one minute. Minutes roll
 * into hours and hours into days, and that rollover sends need messages, pays pocket money and
 * resets the day's activity flags. The file also loads the month and need texts and builds the
 * upcoming contest days, each of whose kind differs from the day queued before it.
 */
#include "dog/GameTime.h"

#include "datafiles/TxtFile.h"
#include "dog/Dog.h"
#include "gui/Delta.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

TGameTime gameTime;

std::array<std::string, 12> monthNames;
std::array<std::string, 12> monthShort;
std::array<std::string, 4> contestLevelNames;
std::array<std::string, 3> contestKindNames;

namespace {
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

// The check runs after the increment, so messages can fire at minutes 20, 40 and 60, just before
// 60 wraps. They fire only for a current dog that is awake, has not escaped, and only while the
// main screen is not fading. Each of needs 0, 1 and 6 that is below 10 sends its own message.
int TData::addMinute() {
    m++;
    if (m % 20 == 0) {
        const DogRef dog = dogHooks.currentDog();
        if (dog && !dog->__dogIsSleeping() && !dog->__dogEscaped() && !dogHooks.mainScreenFading()) {
            if (dog->potrzeba[0] < 10) dogHooks.message(gameTime.glodnyTxt);
            if (dog->potrzeba[1] < 10) dogHooks.message(gameTime.spragnionyTxt);
            if (dog->potrzeba[6] < 10) dogHooks.message(gameTime.kapielTxt);
        }
    }
    // The hour's result passes upward, so dodajMinute sees 1 exactly when midnight is crossed.
    if (m >= 60) {
        m = 0;
        return addHour();
    }
    return 0;
}

int TData::addHour() {
    // The hour is captured before the increment, so pocket money is paid as hour 7 ends, that is,
    // when the clock reaches 08:00.
    const int ended = h;
    h++;
    if (ended == 7) dogHooks.pocketMoneyDue();
    // resetCechy runs before addDay, so the dog's traits are reset from the ending day's flags
    // before the day counter moves on.
    if (h >= 24) {
        h = 0;
        gameTime.resetCechy();
        addDay();
        return 1;
    }
    return 0;
}

void TData::addDay() {
    dogHooks.calendarDayAdded();
    day++;
    // Clearing this flag lets the new day hold a contest again.
    gameTime.bylKonkurs = 0;
}

std::string TData::time() const {
    return twoDigits(h) + ":" + twoDigits(m);
}

// Example at 19:00: t=19 gives v=1, and since t>=7 v becomes 2-1=1, so d=0.35. At 18:00, v=2 flips
// to 0 and gives d=0. At 05:00, v=1 is not flipped and gives d=0.35. Between 06:00 and 07:00, v
// stays 0 and gives d=0.
float TData::getDarkness() const {
    const float t = static_cast<float>(h) + static_cast<float>(m) / 60.0f;
    if (t >= 7 && t < 18) return 0;
    float v = 0;
    if (t >= 18 && t <= 20)
        v = 20 - t;
    else if (t >= 4 && t <= 6)
        v = 6 - t;
    // The flip makes dusk grow darker toward 20:00 while dawn grows lighter toward 06:00.
    if (t >= 7) v = 2 - v;
    float d = obliczh(v);
    // Before 04:00 and after 20:00, darkness is the fixed maximum.
    if (t > 20 || t < 4) d = 0.7f;
    return d;
}

void TGameTime::setup() {
    auto txt = loadTxtFile("txt/time.txt");
    for (int i = 0; i < 12; i++) {
        monthNames[i] = txtLine(txt, i + 1);
        // The text is decoded to code points so the three-letter abbreviation never splits a
        // multibyte UTF-8 letter.
        auto cps = Utf8Decode(monthNames[i]);
        std::u32string first(cps.begin(), cps.begin() + std::min<std::size_t>(3, cps.size()));
        monthShort[i] = Utf8Encode(first);
    }
    for (int i = 0; i < 4; i++)
        dTxt[i] = txtLine(txt, 13 + i);
    glodnyTxt = txtLine(txt, 18);
    spragnionyTxt = txtLine(txt, 19);
    kapielTxt = txtLine(txt, 20);
    najblizsze.clear();
    data = TData();
    loading.addField();
}

// Four future days are queued first, and then today's contest is drawn on its own, so its kind
// differs from the last queued day. Today's contest is not added to the queue. The clock starts at
// 10:00 on day 1.
void TGameTime::startNewGame() {
    time = 0;
    units = 0;
    najblizsze.clear();
    _stworzNajblizsze();
    auto today = _stworzPrzyszly();
    konkurs = today->konkurs;
    rodzaj = today->rodzaj;
    bylKonkurs = 0;
    bylSpacer = bylTor = byloGlaskanie = bylaZabawa = 0;
    data = TData();
    data.h = 10;
}

void TGameTime::update() {
    minelaMinuta = 0;
    _updateWahadelko();
    // At most one unit is added per frame, and a slow frame does not catch up on missed units.
    if (ClockMs() > time) addUnit();
}

void TGameTime::addUnit() {
    units++;
    time = ClockMs() + 100;
    // Ten units of 100 ms each make one game minute pass per second of real time.
    if (units % 10 == 0) dodajMinute();
}

void TGameTime::dodajMinute() {
    if (data.addMinute()) dogHooks.newDay();
    // minelaMinuta is cleared at the start of every update, so it stays set only for the frame in
    // which the minute passed.
    minelaMinuta = 1;
}

std::string TGameTime::dzisiejszyKonkurs() const {
    // Out-of-range indices give empty names, which leaves only the separating space.
    const std::string level = rodzaj >= 0 && rodzaj < 4 ? contestLevelNames[rodzaj] : "";
    const std::string kind = konkurs >= 0 && konkurs < 3 ? contestKindNames[konkurs] : "";
    return level + " " + kind;
}

void TGameTime::resetCechy() {
    if (const DogRef dog = dogHooks.currentDog())
        dog->resetCechy(bylSpacer, bylTor, byloGlaskanie, bylaZabawa);
    bylSpacer = bylTor = byloGlaskanie = bylaZabawa = 0;
}

void TGameTime::_updateWahadelko() {
    // The sway moves between 0 and 1 at 0.05 per unit of delta and reverses direction at each end.
    wahadelko += wsgn * 0.05f * delta;
    if (wahadelko > 1) {
        wahadelko = 1;
        wsgn = -1;
    }
    if (wahadelko < 0) {
        wahadelko = 0;
        wsgn = 1;
    }
}

std::shared_ptr<TDzien> TGameTime::_stworzPrzyszly() const {
    auto d = std::make_shared<TDzien>();
    // The kind is redrawn until it differs from the last queued day. The level is drawn within one
    // of the dog's level for that kind and then clamped; for example, p=0 gives Rand(-1,1), and a
    // result of -1 becomes 0.
    d->konkurs = Rand(0, 2);
    if (!najblizsze.empty())
        while (d->konkurs == najblizsze.back()->konkurs)
            d->konkurs = Rand(0, 2);
    const int p = dogHooks.contestLevel(d->konkurs);
    d->rodzaj = Rand(p - 1, p + 1);
    if (d->rodzaj < 0) d->rodzaj = 0;
    if (d->rodzaj > 3) d->rodzaj = 3;
    return d;
}

void TGameTime::_stworzNajblizsze() {
    // The queue is topped up to four days and is left unchanged if it already holds four.
    while (najblizsze.size() < 4) {
        Log("DODAJE");
        najblizsze.push_back(_stworzPrzyszly());
    }
}
