/*
 * Turns synthesized sample buffers into file bytes in memory. encodeWav writes a 16-bit PCM
 * RIFF/WAVE file, and encodeOgg streams the samples through libvorbis's variable-bitrate encoder
 * into Ogg pages. Both take one buffer per channel and use the first buffer's length as the frame
 * count for every channel. The little-endian writers build the WAV header, and appendPage copies
 * each finished Ogg page, header then body, onto the output string.
 */
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace content::sound {

namespace {

// Least significant byte first, as RIFF stores integers: 0x12345678 is written as 78 56 34 12.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string encodeWav(const std::vector<const synth::Buffer*>& channels, int rate) {
    const uint16_t count = static_cast<uint16_t>(channels.size());
    const size_t frames = channels.empty() ? 0 : channels[0]->size();
    // Two bytes per sample per channel: 1000 stereo frames give 4000 data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * count * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, count);
    put32(out, static_cast<uint32_t>(rate));
    // Byte rate, then block align: mono at 44100 gives 88200 bytes per second and 2 bytes per
    // frame.
    put32(out, static_cast<uint32_t>(rate) * count * 2);
    put16(out, static_cast<uint16_t>(count * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (size_t k = 0; k < frames; ++k) {
        for (const synth::Buffer* c : channels) {
            // Clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16384 (16383.5 rounded away
            // from zero), and -1 gives -32767.
            const long v = std::lround(std::clamp((*c)[k], -1.0f, 1.0f) * 32767.0f);
            // Going through int16_t keeps the two's-complement bits of negative samples.
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
    }
    return out;
}

std::string encodeOgg(const std::vector<const synth::Buffer*>& channels, int rate, float quality) {
    const int count = static_cast<int>(channels.size());
    const size_t frames = channels.empty() ? 0 : channels[0]->size();
    vorbis_info info;
    vorbis_info_init(&info);
    // Only the info has been set up at this point, so it is the only thing cleared before
    // throwing.
    if (vorbis_encode_init_vbr(&info, count, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4D657272);  // fixed serial: the same input gives the same file

    std::string out;
    ogg_page page;
    ogg_packet header, headerComment, headerCode;
    // The three header packets are placed first and flushed onto their own pages before any audio
    // page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // Frames are passed to the encoder 4096 at a time: 10000 frames go in as 4096, 4096 and 1808,
    // then an empty write marks the end.
    const size_t chunk = 4096;
    size_t done = 0;
    bool end = false;
    while (!end) {
        const size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            // Writing 0 frames tells libvorbis the input is over, so the remaining blocks and the
            // end-of-stream packet come out.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (int c = 0; c < count; ++c)
                for (size_t k = 0; k < n; ++k)
                    buffer[c][k] = (*channels[static_cast<size_t>(c)])[done + k];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // After the end-of-input write the loop stops even if no end-of-stream page has appeared
        // yet; the flush below writes whatever the stream still holds.
        if (n == 0) end = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // Freed in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace content::sound
