/*
 * Parses an animation schema into named frame sequences, loads the image strip they index and
 * steps the playing sequence on the clock. createFromList fixes the order: interpretujSchemat
 * counts the distinct cells into allFrames, which loadGFX then uses to cut the strip into equal
 * cells. updateMe advances _frame once per interval and sets _wykonano when a pass ends. draw
 * shows the cell picked by currentCell at the widget's own position.
 */
#include "gui/SkinAnimation.h"

#include "gui/FatalError.h"
#include "gui/Rgb.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

TSkinAnimation::TSkinAnimation() {
    _class = GUI_CLASS_ANIMATION;
}

std::vector<std::string> TSkinAnimation::_pobierzDeklaracje(const std::string& schema) {
    const std::string s = Trim(schema);
    // A schema must start with "["; each declaration runs from one "[" to just before the next, so
    // "[A 100] 0 1[B] 2" gives "[A 100] 0 1" and "[B] 2".
    if (s.empty() || s.front() != '[') fatalError("Nieprawidlowa definicja schematu : " + schema);
    std::vector<std::string> declarations;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t next = s.find('[', start + 1);
        if (next == std::string::npos) next = s.size();
        std::string d = Trim(s.substr(start, next - start));
        if (!d.empty()) declarations.push_back(std::move(d));
        start = next;
    }
    return declarations;
}

bool TSkinAnimation::_czyZawiera(const std::string& text, const std::vector<std::string>& list) {
    for (const auto& t : list)
        if (t == text) return true;
    return false;
}

void TSkinAnimation::interpretujSchemat(const std::string& schema) {
    std::vector<std::string> distinct;
    SkinAnimRef normal;
    for (const auto& d : _pobierzDeklaracje(schema)) {
        auto anim = std::make_shared<TSkinAnim>();
        // The bracket group runs to the first "]"; without one the whole declaration is the group.
        std::size_t close = d.find(']');
        if (close == std::string::npos) close = d.size();
        // Each declaration starts with "[", so the group text starts at 1; for "[]" close is 1 and
        // the group is empty.
        const std::string inside = d.substr(1, close > 1 ? close - 1 : 0);
        const std::string after = close < d.size() ? d.substr(close + 1) : std::string();
        // LOOP in any case turns looping on, an all-digit word sets the interval and any other
        // word becomes the upper-cased name; a later word of the same kind overrides an earlier
        // one.
        for (const auto& word : dropEmpty(splitText(inside, " "))) {
            if (Upper(word) == "LOOP")
                anim->loop = 1;
            else if (isDigits(word))
                anim->interwal = TextToInt(word);
            else
                anim->id = Upper(word);
        }
        // More than 99 cells is fatal. distinct compares cell words as text across all
        // declarations, so "[NORMAL] 0 1 0 [HIT] 2" gives allFrames 3, and "1" and "01" would
        // count twice.
        for (const auto& word : dropEmpty(splitText(Trim(after), " "))) {
            if (anim->maxFrames >= TSkinAnim::MAX_FRAMES)
                fatalError("Animacja moze miec najwyzej 99 klatek! Schemat : " + schema);
            anim->frame[anim->maxFrames++] = TextToInt(word);
            if (!_czyZawiera(word, distinct)) distinct.push_back(word);
        }
        // With several declarations named NORMAL, the last one is the one played.
        if (anim->id == "NORMAL") normal = anim;
        animsList.push_back(anim);
    }
    allFrames = static_cast<int>(distinct.size());
    if (!normal) fatalError("Schemat :" + schema + " - nie uwzglednil animacji NORMAL!");
    playAnim(normal);
}

void TSkinAnimation::loadGFX(const std::string& path) {
    // With no cells declared the strip is one cell; a 300 px strip with 3 distinct cells gives
    // three 100 px cells. A missing image, or one narrower than the count, leaves gfx empty.
    const int count = allFrames > 0 ? allFrames : 1;
    ImageRef whole = LoadImage(path, -1);
    gfx = nullptr;
    if (!whole || whole->width / count <= 0) return;
    gfx = LoadAnimImage(path, whole->width / count, whole->height, 0, count, -1);
}

void TSkinAnimation::playAnim(const SkinAnimRef& anim) {
    if (!anim) fatalError("Animacja ktora chcesz wyswietlic, nie istnieje!");
    aktAnim = anim;
    _frame = 0;
    _maxFrames = anim->maxFrames;
    _animTime = truncInt(static_cast<double>(ClockMs()) + anim->interwal);
    _wykonano = 0;
}

// The name is matched upper-cased; an empty or unknown name reaches the null case, which is fatal.
void TSkinAnimation::playAnim(const std::string& name) {
    const std::string want = Upper(name);
    SkinAnimRef found;
    if (!want.empty())
        for (const auto& a : animsList)
            if (a->id == want) {
                found = a;
                break;
            }
    playAnim(found);
}

void TSkinAnimation::updateMe(int ox, int oy) {
    if (!aktAnim) return;
    const int now = ClockMs();
    // Steps at most one position per call, however late the call comes.
    if (now <= _animTime) return;
    _animTime = truncInt(static_cast<double>(now) + aktAnim->interwal);
    ++_frame;
    // With 3 frames, positions go 1, 2, 3, and the step past 3 sets _wykonano. A looping animation
    // then returns to 0 and clears the flag on its next step; a held one stays at 3 and keeps it
    // set.
    if (_frame > _maxFrames) {
        _wykonano = 1;
        _frame = aktAnim->loop ? 0 : _maxFrames;
    } else {
        _wykonano = 0;
    }
}

int TSkinAnimation::currentCell() const {
    if (_frame <= 0 || _frame > TSkinAnim::MAX_FRAMES || !aktAnim) return -1;
    return aktAnim->frame[_frame];
}

void TSkinAnimation::draw(float ox, float oy) {
    // Its own colour, not whatever the widget before it drew with.
    setColorRGB(rgb);
    SetScale(_scale, _scale);
    SetAlpha(_alpha);
    const int cell = currentCell();
    // Offsets do not apply: the animation stays where the file put it.
    if (gfx && cell >= 0 && cell < gfx->frameCount()) DrawImage(gfx, dim.x, dim.y, cell);
}

std::shared_ptr<TSkinAnimation> TSkinAnimation::createFromList(const std::string& id,
                                                               const EntryList& entries) {
    auto a = std::make_shared<TSkinAnimation>();
    a->_id = id;
    const auto pos = entryNumbers(entries, "POSITION", 2);
    a->_v = entryFlag(entries, "VISIBLE") ? 1 : 0;
    a->_a = entryFlag(entries, "ACTIVE") ? 1 : 0;
    a->dim = newDim(static_cast<float>(pos[0]), static_cast<float>(pos[1]));
    // The schema must be read before GFX, since loadGFX cuts the strip by allFrames.
    a->interpretujSchemat(entryString(entries, "SCHEMAT"));
    a->loadGFX(entryString(entries, "GFX"));
    return a;
}
