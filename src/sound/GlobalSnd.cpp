/*
 * Loads and plays the game's sound: fixed effect and music files, ambient themes from a definition
 * file, and three sizes of dog voice. All state lives in one lazily built State shared by every
 * call; setup must run before effects or music play, and setupThemes before the theme lookups find
 * anything. Effects are cued and unpaused only after their volume is set. Shower and drinking
 * share one loop channel, and the music remembers the last track asked for, so raising the volume
 * from 0 can restart it.
 */
#include "sound/GlobalSnd.h"

#include "datafiles/CfgFile.h"
#include "platform/Log.h"
#include "platform/Notify.h"
#include "platform/Random.h"
#include "platform/Text.h"

// Indexed by effect number: setup loads entry i into effects[i].
const std::array<const char*, globalSnd::EFFECTS> globalSnd::effectFiles = {
    "sfx/dzwieki/camera_click.wav", "sfx/dzwieki/click.wav",      "sfx/dzwieki/click1.wav",
    "sfx/dzwieki/cling.wav",        "sfx/dzwieki/drzwi.wav",      "sfx/dzwieki/kasa.wav",
    "sfx/dzwieki/oklaski.wav",      "sfx/dzwieki/page_turn1.wav", "sfx/dzwieki/shower_3.wav",
    "sfx/dzwieki/pies_pije.wav",
};

const std::array<const char*, globalSnd::TRACKS> globalSnd::musicFiles = {
    "sfx/music/menu.ogg",   "sfx/music/outside.ogg", "sfx/music/house.ogg",
    "sfx/music/beauty.ogg", "sfx/music/konkurs.wav", "sfx/music/agility.ogg",
};

const char* const globalSnd::themesFile = "data/sounds.dat";

namespace {

constexpr float AMBIENT_SHARE = 0.4f;  // ambient sounds and drinking play softer than effects
constexpr float DEFAULT_SOUND = 0.5f;
constexpr float DEFAULT_MUSIC = 0.9f;

// Every handle and volume shared by the sound calls; reset replaces it whole.
struct State {
    std::array<SndRef, globalSnd::EFFECTS> effects;
    std::array<SndRef, globalSnd::TRACKS> music;
    ChannelRef musicChannel;
    ChannelRef loopChannel;
    ChannelRef clickChannel;
    std::vector<EnvSoundThemeRef> envThemes;
    std::vector<DogSoundThemeRef> dogThemes;
    float soundVolume = DEFAULT_SOUND;
    float musicVolume = DEFAULT_MUSIC;
    // The track last asked for, and whether it was stopped at once because the music
    // volume was 0 (raising the volume then starts it).
    int track = -1;
    bool trackMuted = false;
};

// As a function-local static, it is built on first use, whatever the order of start-up.
State& S() {
    static State state;
    return state;
}

// A sound the game needs but cannot find is reported in a message box; the game goes on.
SndRef loadChecked(const std::string& path, int flags) {
    SndRef sound = soundDevice().load(path, flags);
    if (!sound) Notify("Brakuje dzwieku : " + path);
    return sound;
}

// A null channel counts as not playing.
bool playing(const ChannelRef& channel) {
    return channel && channel->Playing();
}

// Starts a sound at the given volume without letting it be heard at full volume first.
ChannelRef startAt(const SndRef& sound, float volume) {
    ChannelRef channel = soundDevice().cue(sound);
    if (!channel) return nullptr;
    channel->SetVolume(volume);
    channel->SetPaused(false);
    return channel;
}

struct DogThemeFiles {
    const char* id;
    const char* folder;
};
constexpr DogThemeFiles kDogThemes[] = {
    {"maly", "sfx/psy/maly/"},
    {"sredni", "sfx/psy/sredni/"},
    {"duzy", "sfx/psy/duzy/"},
};

}  // namespace

// Shower and drinking load as loops, as does every music track; a missing file leaves its slot
// null after a notice.
void globalSnd::setup() {
    State& s = S();
    for (int i = 0; i < EFFECTS; ++i)
        s.effects[i] = loadChecked(effectFiles[i], (i == SHOWER || i == DRINKING) ? SOUND_LOOP : 0);
    for (int i = 0; i < TRACKS; ++i)
        s.music[i] = loadChecked(musicFiles[i], SOUND_LOOP);
}

// Both lists are cleared first, so a second call replaces them. If the file cannot be read there
// are no ambient themes, but the dog themes are still built.
void globalSnd::setupThemes() {
    State& s = S();
    s.envThemes.clear();
    s.dogThemes.clear();
    auto cfg = loadCfgFile(themesFile);
    if (cfg->loaded()) {
        const int count = FloatToInt(cfg->getFloat("sounds::zi", 0));
        for (int n = 1; n <= count; ++n) {
            const std::string group = "sounds::z" + IntToText(n) + "::";
            auto theme = std::make_shared<TEnvSoundTheme>();
            // Theme n reads group sounds::zn, with its files in s1 to sK, where K is the value of
            // s.
            theme->id = cfg->getString(group + "id", 0);
            const int sounds = FloatToInt(cfg->getFloat(group + "s", 0));
            for (int k = 1; k <= sounds; ++k) {
                const std::string path = cfg->getString(group + "s" + IntToText(k), 0);
                auto entry = std::make_shared<TEnvSound>();
                entry->snd = loadChecked(path, 0);
                theme->snds.push_back(std::move(entry));
            }
            s.envThemes.push_back(std::move(theme));
        }
    }
    // Each size reads szczekanie1 to szczekanie3.wav and bieg_po_zabawke.wav from its folder, for
    // example sfx/psy/maly/szczekanie2.wav.
    for (const DogThemeFiles& files : kDogThemes) {
        auto theme = std::make_shared<TDogSoundTheme>();
        theme->id = files.id;
        for (int i = 0; i < 3; ++i)
            theme->szczekanie[i] =
                loadChecked(std::string(files.folder) + "szczekanie" + IntToText(i + 1) + ".wav", 0);
        theme->bieg = loadChecked(std::string(files.folder) + "bieg_po_zabawke.wav", 0);
        s.dogThemes.push_back(std::move(theme));
    }
}

void globalSnd::playMusic(int index) {
    State& s = S();
    // An index out of range leaves the current music untouched.
    if (index < 0 || index >= TRACKS) return;
    if (playing(s.musicChannel)) s.musicChannel->Stop();
    s.track = index;
    s.trackMuted = false;
    Log("VOLUME : " + FloatToText(s.musicVolume));
    s.musicChannel = soundDevice().cue(s.music[index]);
    if (!s.musicChannel) return;
    s.musicChannel->SetVolume(s.musicVolume);
    // At volume 0 the track is cued and then stopped, with trackMuted set, so that setmusicVolume
    // can start it again later.
    if (s.musicVolume == 0.0f) {
        s.musicChannel->Stop();
        s.trackMuted = true;
    } else {
        s.musicChannel->SetPaused(false);
    }
}

void globalSnd::play(int index) {
    State& s = S();
    Log("VOLUME : " + FloatToText(s.soundVolume));
    // At sound volume 0 no effect starts at all.
    if (s.soundVolume == 0.0f || index < 0 || index >= EFFECTS) return;
    ChannelRef channel = startAt(s.effects[index], s.soundVolume);
    // Shower and drinking channels are kept in loopChannel so that showerOff, pies_przestalPic and
    // setSndVolume can reach them.
    if (index == SHOWER || index == DRINKING) s.loopChannel = channel;
}

void globalSnd::clearActSoundTheme() {
    for (const EnvSoundThemeRef& theme : S().envThemes)
        if (playing(theme->chn)) theme->chn->Stop();
}

void globalSnd::playEnv(const EnvSoundThemeRef& theme) {
    // A theme still playing is left alone, so repeated calls start the next random sound only
    // after the last one has ended.
    if (!theme || S().soundVolume == 0.0f || playing(theme->chn)) return;
    playEnvExactly(theme);
}

void globalSnd::playEnvExactly(const EnvSoundThemeRef& theme) {
    if (!theme) return;
    std::shared_ptr<TEnvSound> entry = theme->getRandomSound();
    // Ambient sound plays at 0.4 of the sound volume: 0.5 gives 0.2.
    theme->chn = entry ? startAt(entry->snd, S().soundVolume * AMBIENT_SHARE) : nullptr;
}

void globalSnd::stopMusic() {
    State& s = S();
    // The track and the channel handle are kept; clearing trackMuted means a later volume change
    // will not restart the track.
    if (s.musicChannel) s.musicChannel->Stop();
    s.trackMuted = false;
}

void globalSnd::oklaski() {
    play(APPLAUSE);
}
void globalSnd::drzwi() {
    play(DOOR);
}
void globalSnd::pageTurn() {
    play(PAGE_TURN);
}

void globalSnd::click() {
    State& s = S();
    // Each click replaces the last click's channel; at volume 0 it is cued and then stopped at
    // once.
    s.clickChannel = soundDevice().cue(s.effects[CLICK]);
    if (!s.clickChannel) return;
    s.clickChannel->SetVolume(s.soundVolume);
    if (s.soundVolume == 0.0f) {
        s.clickChannel->Stop();
    } else {
        s.clickChannel->SetPaused(false);
    }
}

void globalSnd::pies_pije() {
    State& s = S();
    // Nothing starts while the loop channel is busy, whether with drinking or with the shower.
    if (s.soundVolume == 0.0f || playing(s.loopChannel)) return;
    s.loopChannel = startAt(s.effects[DRINKING], s.soundVolume * AMBIENT_SHARE);
}

void globalSnd::pies_szczeka(const DogSoundThemeRef& theme) {
    if (S().soundVolume == 0.0f || !theme) return;
    // One of the three barks is picked at random, and its channel is kept in that bark's slot.
    const int bark = Rand(0, 2);
    theme->chn[bark] = soundDevice().play(theme->szczekanie[bark]);
}

void globalSnd::pies_przestalPic() {
    State& s = S();
    if (playing(s.loopChannel)) s.loopChannel->Stop();
}

// Eating has no sound: both of these calls are empty.
void globalSnd::pies_je() {}
void globalSnd::pies_przestalJesc() {}

void globalSnd::showerOn() {
    State& s = S();
    if (s.soundVolume == 0.0f || playing(s.loopChannel)) return;
    // Unlike drinking, the shower plays at the full sound volume.
    s.loopChannel = startAt(s.effects[SHOWER], s.soundVolume);
}

void globalSnd::showerOff() {
    State& s = S();
    if (playing(s.loopChannel)) s.loopChannel->Stop();
}

void globalSnd::setSndVolume(float volume) {
    State& s = S();
    s.soundVolume = volume;
    // Only the loop channel follows the new volume; other effects keep theirs until they start
    // again. Volume 0 stops the loop channel rather than pausing it.
    if (!s.loopChannel) return;
    s.loopChannel->SetVolume(volume);
    if (volume == 0.0f) s.loopChannel->Stop();
}

void globalSnd::setmusicVolume(float volume) {
    State& s = S();
    s.musicVolume = volume;
    // With no music channel yet, any volume above 0 starts the menu track.
    if (!s.musicChannel) {
        if (volume != 0.0f) playMusic(MENU);
        return;
    }
    // Volume 0 pauses the music, so it can later resume where it stopped.
    if (volume == 0.0f) {
        s.musicChannel->SetVolume(0.0f);
        s.musicChannel->SetPaused(true);
        return;
    }
    // A track stopped at once for a volume of 0 cannot be resumed: start it again.
    if (s.trackMuted) {
        playMusic(s.track);
        return;
    }
    s.musicChannel->SetPaused(false);
    s.musicChannel->SetVolume(volume);
}

// The lookup ignores case and returns the first match, or null when no theme matches.
DogSoundThemeRef globalSnd::getDogSoundTheme(const std::string& id) {
    for (const DogSoundThemeRef& theme : S().dogThemes)
        if (EqualsNoCase(theme->id, id)) return theme;
    return nullptr;
}

EnvSoundThemeRef globalSnd::getEnvSoundTheme(const std::string& id) {
    for (const EnvSoundThemeRef& theme : S().envThemes)
        if (EqualsNoCase(theme->id, id)) return theme;
    return nullptr;
}

// Only the stored volumes change; channels already playing keep their volume.
void globalSnd::setVolumes(float sound, float music) {
    S().soundVolume = sound;
    S().musicVolume = music;
}

float globalSnd::soundVolume() {
    return S().soundVolume;
}
float globalSnd::musicVolume() {
    return S().musicVolume;
}
const ChannelRef& globalSnd::musicChannel() {
    return S().musicChannel;
}
const ChannelRef& globalSnd::loopChannel() {
    return S().loopChannel;
}
const ChannelRef& globalSnd::clickChannel() {
    return S().clickChannel;
}
const std::vector<EnvSoundThemeRef>& globalSnd::envThemes() {
    return S().envThemes;
}
const std::vector<DogSoundThemeRef>& globalSnd::dogThemes() {
    return S().dogThemes;
}

void globalSnd::reset() {
    // This drops every sound and channel handle and restores the volumes to 0.5 and 0.9, with no
    // track.
    S() = State();
}
