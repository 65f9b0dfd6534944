/*
 * Writes a mono 440 Hz sine wave at 44100 Hz and quarter amplitude to an Ogg Vorbis file, so the
 * audio tests have a file to load. It sets up a VBR encoder at quality 0.3 and puts the three
 * header packets on their own pages. It then feeds samples in chunks of up to 1024 and drains
 * blocks, packets and pages until the end-of-stream page is written. It returns false if the file
 * cannot be opened or the encoder fails to start; otherwise it returns whether fclose succeeded.
 */
#pragma once
// Writes a short Ogg Vorbis sine for the audio tests (no sample files ship).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool writeOggSine(const std::string& path, int milliseconds) {
    const int rate = 44100;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.3f) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing puts the headers on pages of their own, so the audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page)) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    }

    // For example, 500 ms gives 44100*500/1000 = 22050 samples: 21 chunks of 1024, then one of
    // 546.
    const int total = rate * milliseconds / 1000;
    int written = 0;
    bool end = false;
    while (!end) {
        int count = std::min(1024, total - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i)
                buffer[0][i] = 0.25f * float(std::sin((written + i) * 2 * M_PI * 440 / rate));
            written += count;
        }
        // Once every sample is written, count drops to 0 or below, and it is clamped to 0 here.
        // Telling the encoder that 0 samples were written ends the input, so it flushes what
        // remains and marks the last page end-of-stream. A length of 0 ms or less ends the input
        // on the first pass.
        vorbis_analysis_wrote(&dsp, count > 0 ? count : 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    std::fwrite(page.header, 1, page.header_len, out);
                    std::fwrite(page.body, 1, page.body_len, out);
                    // Only the end-of-stream page stops the outer loop, so every packet is written
                    // out before the file is closed.
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
    }
    // The encoder state is released in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0;
}
