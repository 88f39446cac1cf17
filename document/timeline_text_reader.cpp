/*
 * Turns the document's JSON text into a TimelineDocument while working out how long each record
 * would be if the writer wrote it. Control runs from read() down through one method per object
 * kind, and these share a few helpers for members, lists, strings and numbers. Each helper that
 * meets text the writer would spell differently adjusts one running correction, so a record's
 * written length is the difference of two offsets. The sets of keys seen in clips and assets are
 * gathered on the way and judged last, in build(), because the version may stand after the lists
 * it governs.
 */
#include "document/timeline_text_reader.h"

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/json_decode.h"
#include "document/json_real_length.h"
#include "document/json_scanner.h"
#include "document/json_sinks.h"
#include "document/text_rules.h"
#include "document/timeline_json_keys.h"

namespace kavro {
namespace {

// The bits of the first `count` keys of a list (every list has fewer than 32).
constexpr std::uint32_t firstKeys(std::size_t count) { return (std::uint32_t{1} << count) - 1; }
// An enumerator's value is its key's place in the matching key list, so each enum and its list
// must keep the same order. Place 2, for example, gives 0b100.
template <class Key>
constexpr std::uint32_t keyBit(Key key) {
    return std::uint32_t{1} << static_cast<unsigned>(key);
}

// Keys are a few bytes long: compared in line rather than through a library call.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The place of `name` in `keys`, tried first where the writer puts it (just after the previous key),
// then anywhere; nothing for a key the object does not have.
std::optional<std::size_t> placeOf(std::span<const JsonKey> keys, std::string_view name,
                                   std::size_t expected) {
    // After the last key the expected place equals the size of the list, so the bound is tested
    // before the element is touched.
    if (expected < keys.size() && sameKey(keys[expected].name, name)) return expected;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (sameKey(keys[i].name, name)) return i;
    }
    return std::nullopt;
}

// The keys of the objects of one list, gathered so they can be checked against the version's keys
// once the version is known, wherever it stands in the document.
struct ListKeys {
    // All ones is the neutral start for the AND below, and zero for the OR. With no object added,
    // both tests in allAre hold whatever keys are asked for.
    std::uint32_t inEvery = ~std::uint32_t{0};
    std::uint32_t inSome = 0;

    // With objects holding 0b011 and 0b111, inEvery becomes 0b011 and inSome 0b111. Asking for
    // 0b111 then fails on inEvery, as one object lacks a key, and asking for 0b011 fails on
    // inSome, as one object has a key too many.
    void add(std::uint32_t keys) { inEvery &= keys, inSome |= keys; }
    // Every object has exactly `keys` (true of an empty list).
    bool allAre(std::uint32_t keys) const { return (inSome | keys) == keys && (inEvery & keys) == keys; }
};

// The items of a list, with the length each has once written.
template <class T>
struct MeasuredList {
    // The two vectors run in parallel: writtenBytes[i] belongs to items[i], so an item must not be
    // added, dropped or moved in one without the other.
    std::vector<T> items;
    std::vector<std::int64_t> writtenBytes;
};

// Serves one text, once: the correction, the key sets and the lists are not reset between reads,
// and build() moves the lists out.
class TimelineTextReader {
public:
    explicit TimelineTextReader(std::string_view text) : scan_(text) {}

    TimelineDocument read() {
        space();
        // The members are stored as they come and nothing is checked against the version here.
        // Only after the closing brace and the check for trailing text does build() see the
        // complete set of keys.
        const std::uint32_t keys =
            readObject<DocumentKey>(kDocumentKeys, [&](DocumentKey key) { readDocumentMember(key); });
        space();
        if (!scan_.atEnd()) scan_.fail("trailing characters");
        return build(keys);
    }

private:
    // Where the reader stands in the text the writer would give for what was read so far: records
    // measure themselves as the difference of two such offsets.
    std::int64_t writtenOffset() const { return static_cast<std::int64_t>(scan_.position()) + correction_; }
    // The writer's text is compact, so white space counts for nothing in the written form.
    // Skipping three spaces moves the position on by 3 and the correction down by 3, which leaves
    // writtenOffset() where it was. White space must be skipped through this method, or the
    // lengths come out too large.
    void space() { correction_ -= static_cast<std::int64_t>(scan_.skipSpace()); }

    // `readKey` reads a key and returns what `readMember` needs to read its value.
    template <class ReadKey, class ReadMember>
    void readMembers(ReadKey readKey, ReadMember readMember) {
        scan_.expect('{');
        space();
        // An empty object ends here. Inside the loop a closing brace is accepted only after a
        // value, so a comma must be followed by another key.
        if (scan_.peek() == '}') return scan_.advance();
        while (true) {
            auto key = readKey();
            space();
            scan_.expect(':');
            space();
            // The key may be an owned string, as for animation channels, so it is moved on to the
            // member reader.
            readMember(std::move(key));
            space();
            if (scan_.peek() == '}') return scan_.advance();
            scan_.expect(',');
            space();
        }
    }

    // The place of the key at the cursor: the writer's next key is matched byte for byte (the lists
    // hold no character that needs an escape), any other key is decoded and looked up.
    template <std::size_t N>
    std::size_t readKnownKey(const std::array<JsonKey, N>& keys, std::size_t expected) {
        // When the quoted key is the expected one, the cursor passes it without decoding. Keys in
        // another order, or spelled with escapes, take the slower path below, where readString
        // also corrects the length for the escapes.
        if (expected < N && scan_.skipQuoted(keys[expected].name)) return expected;
        const auto place = placeOf(keys, readString(), expected);
        if (!place) scan_.fail("unknown key");
        return *place;
    }

    // Returns the bits of the keys the object has. Unknown and repeated keys are refused.
    template <class Key, std::size_t N, class ReadMember>
    std::uint32_t readObject(const std::array<JsonKey, N>& keys, ReadMember readMember) {
        // Bit n of `seen` stands for the key at place n, so an object with the keys at places 0
        // and 2 returns 0b101. Callers compare this value with firstKeys or hand it to ListKeys.
        std::uint32_t seen = 0;
        std::size_t expected = 0;
        // Both lambdas capture by reference, so each key is looked up with the expected place left
        // by the key before it.
        readMembers([&] { return readKnownKey(keys, expected); },
                    [&](std::size_t place) {
                        const std::uint32_t bit = std::uint32_t{1} << place;
                        if ((seen & bit) != 0) scan_.fail("duplicate key");
                        // The next guess follows the key just read, not the number of keys so far.
                        // A text that skips a key or changes the order once therefore returns to
                        // the quick path with the next key in sequence.
                        seen |= bit, expected = place + 1;
                        readMember(static_cast<Key>(place));
                    });
        return seen;
    }

    template <class Key, std::size_t N, class ReadMember>
    void readExactObject(const std::array<JsonKey, N>& keys, ReadMember readMember) {
        // Unknown and repeated keys have already been refused, so a difference here can only be a
        // missing key. For a list of three keys the object must give 0b111.
        if (readObject<Key>(keys, readMember) != firstKeys(N)) scan_.fail("missing key");
    }

    // Takes the same steps as readMembers, with items in place of keys and values. White space is
    // skipped before each readItem call, so an item's measurement starts at its first byte.
    template <class ReadItem>
    void readList(ReadItem readItem) {
        scan_.expect('[');
        space();
        if (scan_.peek() == ']') return scan_.advance();
        while (true) {
            readItem();
            space();
            if (scan_.peek() == ']') return scan_.advance();
            scan_.expect(',');
            space();
        }
    }

    // Gathered in `scratch`, kept from list to list, so a list costs one allocation of its own size.
    template <class T, class Read>
    std::vector<T> readItems(std::vector<T>& scratch, Read read) {
        // The elements left from the previous list have been moved from and are dropped here,
        // while the capacity stays. `read` must not itself fill the same scratch vector, since
        // that would clear the list being gathered.
        scratch.clear();
        readList([&] { scratch.push_back(read()); });
        // The iterators are random access, so the result is allocated once at its exact size and
        // the elements are moved into it.
        return {std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end())};
    }

    // Each length covers the item alone, without the comma or the spaces around it. An item that
    // starts at position 100 with correction -4 and ends at position 150 with correction -7 runs
    // from 96 to 143, so it is recorded as 47 bytes.
    template <class T, class Read>
    MeasuredList<T> readMeasuredItems(Read read) {
        MeasuredList<T> list;
        readList([&] {
            const std::int64_t start = writtenOffset();
            // The item must be read between the two offsets, because reading it moves both the
            // position and the correction.
            list.items.push_back(read());
            list.writtenBytes.push_back(writtenOffset() - start);
        });
        return list;
    }

    // The decoded string; valid until the next string is read.
    std::string_view readString() {
        // The position of the opening quote. The length read is taken from here to the cursor,
        // less 2 for the quotes, which the written form has as well.
        const std::size_t start = scan_.position();
        const JsonString string = scan_.readString(decoded_);
        if (string.escaped) {
            ByteCounter written;
            appendJsonEscaped(written, string.text);
            correction_ += static_cast<std::int64_t>(written.bytes) -
                           static_cast<std::int64_t>(scan_.position() - start - 2);
        }
        return string.text;
    }
    // Copies the string at once, because the view does not survive the next readString call.
    void readText(std::string& out) { out.assign(readString()); }
    // For the asset strings that must also pass the document's rule on forbidden text, which is
    // applied to the decoded string, so escapes cannot hide a character from it.
    void readDocumentText(std::string& out) {
        readText(out);
        if (isBadDocumentString(out)) scan_.fail("forbidden text");
    }

    // The first character is tested here so that a string, object or word standing where a number
    // belongs is reported as not being a number.
    JsonNumber readNumber() {
        const char c = scan_.peek();
        if (c != '-' && (c < '0' || c > '9')) scan_.fail("not a number");
        return scan_.readNumber();
    }
    // JSON allows no leading zeros or plus sign, which leaves -0 as the one integer spelling that
    // changes length when written: two bytes become one.
    std::int64_t readInteger() {
        const JsonNumber number = readNumber();
        if (!number.integral) scan_.fail("not an integer");
        if (number.text == "-0") --correction_;  // written as 0
        return number.integer;
    }
    // The writer may spell a real in another way than the text does, so the difference in length
    // goes into the correction. A real given as 1 is written as 1.0, which adds 2.
    double readReal() {
        const JsonNumber number = readNumber();
        const double value = number.asDouble();
        correction_ += static_cast<std::int64_t>(writtenRealLength(number)) -
                       static_cast<std::int64_t>(number.text.size());
        return value;
    }
    bool readBoolean() {
        // Anything that does not begin with t has to spell false, so other values fail in the
        // expectWord call below.
        if (scan_.peek() == 't') return scan_.expectWord("true"), true;
        scan_.expectWord("false");
        return false;
    }

    // The name is looked up while the view from readString is still valid; a name outside the
    // known kinds ends the reading.
    ClipKind readClipKind() {
        const auto kind = clipKindFromName(readString());
        if (!kind) scan_.fail("unknown kind");
        return *kind;
    }
    TrackKind readTrackKind() {
        const auto kind = trackKindFromName(readString());
        if (!kind) scan_.fail("unknown kind");
        return *kind;
    }

    // Each list is assigned at most once, since readObject has refused a repeated key before its
    // value is read.
    void readDocumentMember(DocumentKey key) {
        switch (key) {
            case DocumentKey::version:
                version_ = readInteger();
                return;
            case DocumentKey::clips:
                clips_ = readMeasuredItems<TimelineClip>([&] { return readClip(); });
                return;
            case DocumentKey::tracks:
                tracks_ = readMeasuredItems<TimelineTrack>([&] { return readTrack(); });
                return;
            case DocumentKey::assets:
                assets_ = readMeasuredItems<ProjectAsset>([&] { return readAsset(); });
                return;
            case DocumentKey::folders:
                folders_ = readMeasuredItems<MediaFolder>([&] { return readFolder(); });
                return;
        }
    }

    // Any subset of the keys: which ones a clip must have depends on the version.
    TimelineClip readClip() {
        // A member whose key is absent keeps the default of TimelineClip. Whether the absence is
        // allowed is decided in build(), from the bits added to clipKeys_ here.
        TimelineClip clip;
        clipKeys_.add(readObject<ClipKey>(kClipKeys, [&](ClipKey key) { readClipMember(clip, key); }));
        return clip;
    }

    void readClipMember(TimelineClip& clip, ClipKey key) {
        switch (key) {
            case ClipKey::id:
                readText(clip.id);
                return;
            case ClipKey::assetId:
                readText(clip.assetId);
                return;
            case ClipKey::label:
                readText(clip.label);
                return;
            case ClipKey::startMs:
                clip.startMs = readInteger();
                return;
            case ClipKey::endMs:
                clip.endMs = readInteger();
                return;
            case ClipKey::atMs:
                clip.atMs = readInteger();
                return;
            case ClipKey::trackId:
                readText(clip.trackId);
                return;
            case ClipKey::kind:
                clip.kind = readClipKind();
                return;
            case ClipKey::volume:
                clip.volume = readReal();
                return;
            case ClipKey::opacity:
                clip.opacity = readReal();
                return;
            case ClipKey::scale:
                clip.scale = readReal();
                return;
            case ClipKey::x:
                clip.x = readReal();
                return;
            case ClipKey::y:
                clip.y = readReal();
                return;
            case ClipKey::fadeInMs:
                clip.fadeInMs = readInteger();
                return;
            case ClipKey::fadeOutMs:
                clip.fadeOutMs = readInteger();
                return;
            case ClipKey::text:
                readText(clip.text);
                return;
            case ClipKey::fontSize:
                clip.fontSize = readReal();
                return;
            case ClipKey::rotation:
                clip.rotation = readReal();
                return;
            case ClipKey::animation:
                clip.animation = readAnimation();
                return;
            case ClipKey::grade:
                clip.grade = readGrade();
                return;
            case ClipKey::mask:
                clip.mask = readMask();
                return;
            case ClipKey::transition:
                clip.transition = readTransition();
                return;
        }
    }

    // Channel names are data rather than a fixed key list, so this goes through readMembers
    // directly and leaves the check of the names to validateKeyframes.
    ClipAnimation readAnimation() {
        std::vector<AnimationChannel> channels;
        channels.reserve(animationChannelRanges().size());
        // The name has to be an owned copy: reading the channel's keyframes reads their ease
        // strings, which would end the life of the view.
        readMembers(
            [&] { return std::string(readString()); },
            [&](std::string name) {
                // Braced initialisers are evaluated from left to right, so the name is taken
                // before the keyframes are read.
                channels.push_back({std::move(name), readItems(keyframes_, [&] { return readKeyframe(); })});
            });
        // Refuses repeated and unknown channels.
        return validateKeyframes(std::move(channels));
    }

    // Order of the keys is free, but all of them must be there, since keyframes have the same keys
    // in each version that carries them.
    Keyframe readKeyframe() {
        Keyframe keyframe;
        readExactObject<KeyframeKey>(kKeyframeKeys, [&](KeyframeKey key) {
            switch (key) {
                case KeyframeKey::ms:
                    keyframe.ms = readInteger();
                    return;
                case KeyframeKey::value:
                    keyframe.value = readReal();
                    return;
                case KeyframeKey::ease:
                    readText(keyframe.ease);
                    return;
            }
        });
        return keyframe;
    }

    ColorGrade readGrade() {
        ColorGrade grade;
        readExactObject<GradeKey>(kGradeKeys, [&](GradeKey key) {
            switch (key) {
                case GradeKey::brightness:
                    grade.brightness = readReal();
                    return;
                case GradeKey::exposure:
                    grade.exposure = readReal();
                    return;
                case GradeKey::contrast:
                    grade.contrast = readReal();
                    return;
                case GradeKey::saturation:
                    grade.saturation = readReal();
                    return;
                case GradeKey::temperature:
                    grade.temperature = readReal();
                    return;
                case GradeKey::vibrance:
                    grade.vibrance = readReal();
                    return;
            }
        });
        return grade;
    }

    ClipMask readMask() {
        ClipMask mask;
        readExactObject<MaskKey>(kMaskKeys, [&](MaskKey key) {
            switch (key) {
                case MaskKey::kind:
                    readText(mask.kind);
                    return;
                case MaskKey::left:
                    mask.left = readReal();
                    return;
                case MaskKey::top:
                    mask.top = readReal();
                    return;
                case MaskKey::right:
                    mask.right = readReal();
                    return;
                case MaskKey::bottom:
                    mask.bottom = readReal();
                    return;
                case MaskKey::radius:
                    mask.radius = readReal();
                    return;
                case MaskKey::inverted:
                    mask.inverted = readBoolean();
                    return;
                case MaskKey::points:
                    // Uses its own scratch vector, of the point type, which the next mask in the
                    // document reuses.
                    mask.points = readItems(maskPoints_, [&] { return readMaskPoint(); });
                    return;
            }
        });
        return mask;
    }

    MaskPoint readMaskPoint() {
        MaskPoint point;
        readExactObject<MaskPointKey>(kMaskPointKeys, [&](MaskPointKey key) {
            switch (key) {
                case MaskPointKey::x:
                    point.x = readReal();
                    return;
                case MaskPointKey::y:
                    point.y = readReal();
                    return;
                case MaskPointKey::inX:
                    point.inX = readReal();
                    return;
                case MaskPointKey::inY:
                    point.inY = readReal();
                    return;
                case MaskPointKey::outX:
                    point.outX = readReal();
                    return;
                case MaskPointKey::outY:
                    point.outY = readReal();
                    return;
            }
        });
        return point;
    }

    ClipTransition readTransition() {
        ClipTransition transition;
        readExactObject<TransitionKey>(kTransitionKeys, [&](TransitionKey key) {
            switch (key) {
                case TransitionKey::kind:
                    readText(transition.kind);
                    return;
                case TransitionKey::durationMs:
                    transition.durationMs = readInteger();
                    return;
            }
        });
        return transition;
    }

    TimelineTrack readTrack() {
        TimelineTrack track;
        readExactObject<TrackKey>(kTrackKeys, [&](TrackKey key) {
            switch (key) {
                case TrackKey::id:
                    readText(track.id);
                    return;
                case TrackKey::label:
                    readText(track.label);
                    return;
                case TrackKey::kind:
                    track.kind = readTrackKind();
                    return;
                case TrackKey::muted:
                    track.muted = readBoolean();
                    return;
                case TrackKey::hidden:
                    track.hidden = readBoolean();
                    return;
                case TrackKey::locked:
                    track.locked = readBoolean();
                    return;
            }
        });
        return track;
    }

    // Any subset of the keys, as for clips.
    ProjectAsset readAsset() {
        ProjectAsset asset;
        assetKeys_.add(readObject<AssetKey>(kAssetKeys, [&](AssetKey key) {
            switch (key) {
                case AssetKey::id:
                    readText(asset.id);
                    return;
                case AssetKey::label:
                    readDocumentText(asset.label);
                    return;
                case AssetKey::kind:
                    asset.kind = readClipKind();
                    return;
                case AssetKey::durationMs:
                    asset.durationMs = readInteger();
                    return;
                case AssetKey::folder:
                    readDocumentText(asset.folder);
                    return;
            }
        }));
        // Tested once the whole object has been read, because id may stand anywhere among the
        // keys.
        if (!isIdentifier(asset.id)) scan_.fail("bad media id");
        return asset;
    }

    MediaFolder readFolder() {
        MediaFolder folder;
        readExactObject<FolderKey>(kFolderKeys, [&](FolderKey key) {
            switch (key) {
                case FolderKey::id:
                    readText(folder.id);
                    return;
                case FolderKey::label:
                    readText(folder.label);
                    return;
                case FolderKey::parent:
                    readText(folder.parent);
                    return;
            }
        });
        return folder;
    }

    // The common refusal for text that is well-formed JSON but does not fit its version.
    void require(bool shape) const {
        if (!shape) scan_.fail("keys of another version");
    }

    // The keys checked against the version; version 1 and 2 records gain the keys they lacked once
    // written, so only version 3 keeps the measured lengths.
    TimelineDocument build(std::uint32_t documentKeys) {
        require((documentKeys & keyBit(DocumentKey::version)) != 0);
        if (version_ == 1) {
            // An older version's keys are the first ones of the current list, so a count is enough
            // to describe them. A new key must go at the end of its list, or the masks for
            // versions 1 and 2 would select the wrong keys.
            require(documentKeys == firstKeys(kVersion1DocumentKeys));
            require(clipKeys_.allAre(firstKeys(kVersion1ClipKeys)));
            return buildTimelineDocument(std::move(clips_.items));
        }
        const bool current = version_ == 3;
        // Versions other than 1, 2 and 3 stop here, before `current` is used to choose between the
        // key counts of versions 2 and 3.
        require(current || version_ == 2);
        require(documentKeys == firstKeys(current ? kDocumentKeys.size() : kVersion2DocumentKeys));
        require(clipKeys_.allAre(firstKeys(current ? kClipKeys.size() : kVersion2ClipKeys)));
        require(assetKeys_.allAre(firstKeys(current ? kAssetKeys.size() : kVersion2AssetKeys)));
        // The sign of atMs is checked here for versions 2 and 3 only; the version 1 branch has
        // already returned.
        for (const auto& clip : clips_.items) require(clip.atMs >= 0);
        if (!current) {
            return buildTimelineDocument(std::move(clips_.items), std::move(tracks_.items),
                                         std::move(assets_.items));
        }
        return buildTimelineDocument(measured(clips_), measured(tracks_), measured(assets_),
                                     measured(folders_));
    }

    // Moves the items out of `list`, so each list can be handed over once. The lengths go along in
    // the same order as the items.
    template <class T>
    static SharedList<T> measured(MeasuredList<T>& list) {
        return SharedList<T>(std::move(list.items), list.writtenBytes);
    }

    JsonScanner scan_;
    // Decoding buffer shared by all strings, which is why a view from readString lasts only until
    // the next call.
    std::string decoded_;
    // Scratch space for readItems; it holds nothing of meaning between lists.
    std::vector<Keyframe> keyframes_;
    std::vector<MaskPoint> maskPoints_;
    // Bytes by which the written form of what was read so far differs from its text.
    std::int64_t correction_ = 0;
    // Stays 0 until the version key is read, and 0 is not an accepted version.
    std::int64_t version_ = 0;
    MeasuredList<TimelineClip> clips_;
    MeasuredList<TimelineTrack> tracks_;
    MeasuredList<ProjectAsset> assets_;
    MeasuredList<MediaFolder> folders_;
    ListKeys clipKeys_;
    ListKeys assetKeys_;
};

}  // namespace

TimelineDocument readTimelineText(std::string_view text) {
    // Checked before any parsing; a text of exactly maxBytes is still accepted.
    if (text.size() > JsonDecodeLimits{}.maxBytes) throw JsonDecodeError("input too large");
    return TimelineTextReader(text).read();
}

}  // namespace kavro
