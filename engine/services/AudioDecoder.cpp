/*
 * Turns the bytes of a sound file into 16-bit stereo frames with libav, which reads them from
 * memory through callbacks. openSound sets up container, codec and resampler in a Session;
 * Decoder::step then pushes a packet through them and hands the converted frames to a sink.
 * decodeAll gathers the frames in one vector, while PcmStream stores them in fixed blocks that
 * other threads can read during the decode. There decoderMutex_ lets one thread decode at a time,
 * mutex_ guards the block list, and the atomics ready_ and complete_ tell readers how far they may
 * go.
 */
#include "engine/services/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "engine/services/AssetSource.h"

namespace engine::audio {
namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The bytes a decode reads, with libav's read and seek callbacks over them.
struct MemoryInput {
    const std::vector<uint8_t>* data = nullptr;
    size_t position = 0;

    // libav expects AVERROR_EOF at the end of the data, not a count of 0. With 100 bytes left and
    // 32768 asked for, this copies 100, and the next call reports the end.
    static int read(void* opaque, uint8_t* buffer, int size) {
        auto* in = static_cast<MemoryInput*>(opaque);
        const size_t left = in->data->size() - in->position;
        if (left == 0) return AVERROR_EOF;
        const size_t n = std::min(left, static_cast<size_t>(size));
        std::memcpy(buffer, in->data->data() + in->position, n);
        in->position += n;
        return static_cast<int>(n);
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* in = static_cast<MemoryInput*>(opaque);
        const auto size = static_cast<int64_t>(in->data->size());
        int64_t target = 0;
        // AVSEEK_FORCE is a flag that may be added to whence, so it is masked off before the cases
        // are compared. AVSEEK_SIZE asks for the length and moves nothing.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: target = offset; break;
            case SEEK_CUR: target = static_cast<int64_t>(in->position) + offset; break;
            case SEEK_END: target = size + offset; break;
            default: return AVERROR(EINVAL);
        }
        // The end itself is a valid target; a refused seek leaves the position as it was.
        if (target < 0 || target > size) return AVERROR(EINVAL);
        in->position = static_cast<size_t>(target);
        return target;
    }
};

constexpr int kIoBufferSize = 32768;

}  // namespace

// Owns the libav objects of one decode, and the bytes it reads.
struct Decoder::Session {
    std::vector<uint8_t> data;
    MemoryInput in;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // These calls all accept null members, so a session given up halfway through openSound is
    // released the same way as a complete one.
    ~Session() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        closeInput();
    }
    // Closes the container, ready to open it afresh from the first byte.
    void closeInput() {
        avformat_close_input(&format);
        // With custom I/O, avformat_close_input leaves the AVIOContext to its owner. The buffer is
        // freed through io, because libav may have replaced the one it was given, and before io,
        // because avio_context_free does not free it.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        in.position = 0;
    }
};

namespace {

using Sink = std::function<void(const int16_t* samples, size_t frames)>;
using Session = Decoder::Session;

// Hands over what the resampler gives for `input` (null flushes it).
bool resample(Session& s, const AVFrame* input, std::vector<int16_t>& out, const Sink& sink) {
    int inSamples = input ? input->nb_samples : 0;
    // An upper bound that includes samples the resampler still holds from earlier calls, so a
    // flush without input can need room too. 1024 frames at 22050 Hz come to about 2048 at 44100
    // Hz.
    int capacity = swr_get_out_samples(s.resampler, inSamples);
    if (capacity < 0) return false;
    if (capacity == 0) return true;
    // The buffer is reused from call to call, so the sink has to take what it needs before it
    // returns.
    out.resize(static_cast<size_t>(capacity) * kChannels);
    auto* dest = reinterpret_cast<uint8_t*>(out.data());
    int got = swr_convert(s.resampler, &dest, capacity,
                          input ? const_cast<const uint8_t**>(input->extended_data) : nullptr, inSamples);
    if (got < 0) return false;
    if (got > 0) sink(out.data(), static_cast<size_t>(got));
    return true;
}

// Takes frames until the codec has no more to give, as one packet may yield none or several.
// EAGAIN means it wants another packet, EOF that its flush is over; both count as success.
bool drainFrames(Session& s, std::vector<int16_t>& out, const Sink& sink, std::string* error) {
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            // A damaged frame: skip it, as players do.
            return true;
        }
        bool ok = resample(s, s.frame, out, sink);
        av_frame_unref(s.frame);
        if (!ok) {
            if (error) *error = "cannot convert the samples";
            return false;
        }
    }
}

bool startsWith(const std::vector<uint8_t>& data, size_t at, const char* text) {
    const size_t n = std::strlen(text);
    return data.size() >= at + n && std::memcmp(data.data() + at, text, n) == 0;
}

// Ignores case in the name alone, so the suffix has to be in lower case: "Theme.MP3" ends with
// ".mp3".
bool endsWith(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != suffix[i]) return false;
    return true;
}

// An mp3 begins with an ID3 tag or straight with a frame, whose first 11 bits are set: 0xFF 0xFB
// passes, since 0xFB & 0xE0 is 0xE0.
bool mpegAudio(const std::vector<uint8_t>& d) {
    return startsWith(d, 0, "ID3") || (d.size() >= 2 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0);
}
// The first four bytes hold the size of the box, so its type stands at offset 4.
bool isoMedia(const std::vector<uint8_t>& d) { return startsWith(d, 4, "ftyp"); }
bool riffWave(const std::vector<uint8_t>& d) { return startsWith(d, 0, "RIFF") && startsWith(d, 8, "WAVE"); }
bool oggPages(const std::vector<uint8_t>& d) { return startsWith(d, 0, "OggS"); }

// The containers the game's sounds come in: a file whose name and first bytes both say one of
// them is opened with that demuxer at once. Probing would try every demuxer libavformat has,
// which brings the code of all of them into memory (some 2 MB, for the life of the process).
struct Container {
    const char* suffix;
    const char* demuxer;
    bool (*looksLike)(const std::vector<uint8_t>&);
};
constexpr Container kContainers[] = {
    {".mp3", "mp3", mpegAudio},
    {".m4a", "mov", isoMedia},
    {".mp4", "mov", isoMedia},
    {".wav", "wav", riffWave},
    {".ogg", "ogg", oggPages},
};

// Name and bytes have to agree: an mp3 named .wav matches no row and gives null, which leaves the
// choice to probing.
const AVInputFormat* knownContainer(const std::vector<uint8_t>& data, const std::string& name) {
    for (const Container& c : kContainers)
        if (endsWith(name, c.suffix) && c.looksLike(data)) return av_find_input_format(c.demuxer);
    return nullptr;
}

// Opens the container over the session's bytes, with `format` or, when null, whichever the
// bytes look like.
int openInput(Session& s, const std::string& name, const AVInputFormat* format) {
    s.in.data = &s.data;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (buffer) {
        s.io = avio_alloc_context(buffer, kIoBufferSize, 0, &s.in, &MemoryInput::read, nullptr, &MemoryInput::seek);
    }
    if (!s.io) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    s.format = avformat_alloc_context();
    if (!s.format) return AVERROR(ENOMEM);
    // Has to be set before the open call, which would otherwise try to open the name itself as a
    // file or URL.
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    return avformat_open_input(&s.format, name.c_str(), format, nullptr);  // frees format on failure
}

// Opens the container: the one its name and first bytes say, else (or if that one refuses the
// bytes) whichever probing finds.
int openInput(Session& s, const std::string& name) {
    if (const AVInputFormat* known = knownContainer(s.data, name)) {
        if (openInput(s, name, known) >= 0) return 0;
        // The failed attempt has moved the read position and left io allocated; both are reset
        // before the second attempt.
        s.closeInput();
    }
    return openInput(s, name, nullptr);
}

}  // namespace

Decoder::Decoder() : session_(std::make_unique<Session>()) {}
Decoder::~Decoder() = default;

std::unique_ptr<Decoder> openSound(const std::string& path, std::string* error) {
    auto data = disk::read(path);
    if (!data) {
        if (error) *error = "cannot read the file";
        return nullptr;
    }
    return openSound(std::move(*data), path, error);
}

// Each failure returns null at once, and the unique_ptr then releases whatever the session holds
// so far. The bytes move into the session first, since the container reads from them for as long
// as it is open.
std::unique_ptr<Decoder> openSound(std::vector<uint8_t> data, const std::string& name, std::string* error) {
    static std::once_flag quiet;
    // The log level is global to the process, so setting it once is enough.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });

    std::unique_ptr<Decoder> decoder(new Decoder());
    Session& s = *decoder->session_;
    s.data = std::move(data);
    int rc = openInput(s, name);
    if (rc < 0) {
        if (error) *error = avError(rc);
        return nullptr;
    }
    rc = avformat_find_stream_info(s.format, nullptr);
    if (rc < 0) {
        if (error) *error = avError(rc);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        if (error) *error = "no audio stream";
        return nullptr;
    }
    decoder->stream_ = stream;
    s.codec = avcodec_alloc_context3(codec);
    if (!s.codec || avcodec_parameters_to_context(s.codec, s.format->streams[stream]->codecpar) < 0) {
        if (error) *error = "cannot set up the decoder";
        return nullptr;
    }
    rc = avcodec_open2(s.codec, codec, nullptr);
    if (rc < 0) {
        if (error) *error = avError(rc);
        return nullptr;
    }
    // The resampler needs a definite layout. A file that gives just a channel count gets the usual
    // layout for it (2 becomes stereo); one without a count is taken as mono.
    if (s.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || s.codec->ch_layout.nb_channels <= 0) {
        int channels = s.codec->ch_layout.nb_channels > 0 ? s.codec->ch_layout.nb_channels : 1;
        av_channel_layout_uninit(&s.codec->ch_layout);
        av_channel_layout_default(&s.codec->ch_layout, channels);
    }
    if (s.codec->sample_rate <= 0) {
        if (error) *error = "no sample rate";
        return nullptr;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    rc = swr_alloc_set_opts2(&s.resampler, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &s.codec->ch_layout,
                             s.codec->sample_fmt, s.codec->sample_rate, 0, nullptr);
    if (rc >= 0 && s.codec->ch_layout.nb_channels == 1) {
        // A mono sound plays at full level on both sides (the default upmix lowers it by 3 dB).
        const double both[2] = {1.0, 1.0};
        // The two weights are for left and right. They have to be set before swr_init, which would
        // otherwise build the default matrix.
        rc = swr_set_matrix(s.resampler, both, 1);
    }
    if (rc < 0 || swr_init(s.resampler) < 0) {
        if (error) *error = "cannot set up the resampler";
        return nullptr;
    }
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) {
        if (error) *error = "out of memory";
        return nullptr;
    }
    return decoder;
}

// Reads up to and including the next packet of the chosen stream, dropping those of other streams
// on the way, so one call is a small piece of work. More may come back without the sink having
// been called, as when a packet yields no frame yet.
Decoder::Step Decoder::step(const Sink& sink, std::string* error) {
    Session& s = *session_;
    if (finished_) return Step::Done;
    std::vector<int16_t>& scratch = scratch_;
    while (av_read_frame(s.format, s.packet) >= 0) {
        const bool ours = s.packet->stream_index == stream_;
        // A packet the decoder rejects is skipped; the rest of the file still plays.
        const bool ok = !ours || avcodec_send_packet(s.codec, s.packet) < 0 || drainFrames(s, scratch, sink, error);
        av_packet_unref(s.packet);
        if (!ok) {
            finished_ = true;
            return Step::Failed;
        }
        if (ours) return Step::More;
    }
    // At the end of the file the codec and the resampler may both still hold samples. The null
    // packet makes the codec give up its last frames, and these go through the resampler before it
    // is flushed in turn; otherwise the tail of the sound would be cut off. finished_ keeps a
    // later call from flushing again.
    finished_ = true;
    avcodec_send_packet(s.codec, nullptr);
    if (!drainFrames(s, scratch, sink, error) || !resample(s, nullptr, scratch, sink)) {
        if (error && error->empty()) *error = "cannot convert the samples";
        return Step::Failed;
    }
    return Step::Done;
}

bool Decoder::decode(const Sink& sink, std::string* error) {
    Step step = Step::More;
    while ((step = this->step(sink, error)) == Step::More) {
    }
    return step == Step::Done;
}

std::shared_ptr<PcmData> decodeFile(const std::string& path, std::string* error) {
    return decodeAll(openSound(path, error), error);
}

// openSound takes its bytes by value, so the caller's vector is copied and stays as it was.
std::shared_ptr<PcmData> decodeData(const std::vector<uint8_t>& data, const std::string& name, std::string* error) {
    return decodeAll(openSound(data, name, error), error);
}

// A null decoder passes straight through, so the result of openSound can be handed in unchecked
// and its error text is kept.
std::shared_ptr<PcmData> decodeAll(std::unique_ptr<Decoder> decoder, std::string* error) {
    if (!decoder) return nullptr;
    auto pcm = std::make_shared<PcmData>();
    std::vector<int16_t>& out = pcm->samples;
    const bool ok = decoder->decode(
        [&out](const int16_t* samples, size_t frames) { out.insert(out.end(), samples, samples + frames * kChannels); },
        error);
    if (!ok) return nullptr;
    if (out.empty()) {
        if (error) *error = "no audio could be decoded";
        return nullptr;
    }
    out.shrink_to_fit();
    return pcm;
}

// --- decoding while playing ---

PcmStream::PcmStream(std::string file, std::unique_ptr<Decoder> decoder)
    : file_(std::move(file)), decoder_(std::move(decoder)) {}

// decoderMutex_ is released between steps, which lets a thread in waitFor decode in between.
void PcmStream::run() {
    while (decodeStep()) {
    }
}

bool PcmStream::decodeStep() {
    std::lock_guard<std::mutex> decoding(decoderMutex_);
    // Checked under the lock: another thread may have finished the decode while this one waited,
    // and decoder_ is null from then on.
    if (isComplete()) return false;
    std::string error;
    const Decoder::Step step =
        decoder_->step([this](const int16_t* samples, size_t frames) { append(samples, frames); }, &error);
    if (step == Decoder::Step::More) return true;
    // Frees the compressed bytes and the libav objects now, as the stream itself may live on for
    // its samples.
    decoder_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (step == Decoder::Step::Failed) error_ = error;
        else if (ready_.load() == 0) error_ = "no audio could be decoded";
        // Stored last, so whoever sees complete_ as true also sees the final frame count. A decode
        // that fails after giving some frames keeps its error text, yet failed() is false for it.
        complete_.store(true, std::memory_order_release);
    }
    return false;
}

// Called through the sink under decoderMutex_, so there is one writer and ready_ can be read
// relaxed here. With 32000 frames ready, 1152 new ones are split: 768 fill block 0 up to 32768,
// and 384 begin block 1.
void PcmStream::append(const int16_t* samples, size_t frames) {
    size_t at = ready_.load(std::memory_order_relaxed);
    while (frames > 0) {
        const size_t block = at / kBlockFrames, offset = at % kBlockFrames;
        int16_t* target = nullptr;
        {
            // The lock covers the list, whose storage may move as it grows. The block stays in
            // place, so the samples are copied without holding up readers.
            std::lock_guard<std::mutex> lock(mutex_);
            if (block == blocks_.size()) blocks_.push_back(std::make_unique<int16_t[]>(kBlockFrames * kChannels));
            target = blocks_[block].get();
        }
        const size_t n = std::min(frames, kBlockFrames - offset);
        std::copy(samples, samples + n * kChannels, target + offset * kChannels);
        samples += n * kChannels;
        frames -= n;
        at += n;
        ready_.store(at, std::memory_order_release);  // the frames are written before they are counted
    }
}

// Gives at most the rest of one block, so a reader calls again for the next run. With 50000 frames
// ready, frame 30000 yields 2768, up to the end of block 0, and frame 40000 yields 10000. When the
// result is 0, samples is not set.
size_t PcmStream::span(size_t frame, const int16_t*& samples) const {
    const size_t ready = framesReady();
    if (frame >= ready) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    samples = blocks_[frame / kBlockFrames].get() + (frame % kBlockFrames) * kChannels;
    return std::min(ready - frame, kBlockFrames - frame % kBlockFrames);
}

std::string PcmStream::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// A frame beyond the end of the sound also returns, once the decode is complete, so the caller
// still has to look at what span gives.
void PcmStream::waitFor(size_t frame) {
    // Decoded here, a step at a time, as far as the frame: the rest is left to the worker.
    while (frame >= framesReady() && !isComplete()) decodeStep();
}

}  // namespace engine::audio
