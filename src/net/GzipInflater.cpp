#include "net/GzipInflater.h"

#include <algorithm>

#include <zlib.h>

namespace {

// Room made in the output per step; it grows with the output, so a long answer is not copied
// at every step.
constexpr qsizetype kMinRoom = 64 * 1024;

} // namespace

struct GzipInflater::Stream
{
    z_stream z{};
    bool ready = false;
};

GzipInflater::GzipInflater(qsizetype maxOutput)
    : m_stream(std::make_unique<Stream>()), m_maxOutput(maxOutput)
{
    // 16 + window bits: a gzip header and trailer, nothing else.
    m_stream->ready = inflateInit2(&m_stream->z, 16 + MAX_WBITS) == Z_OK;
    if (!m_stream->ready)
        m_state = State::Broken;
}

GzipInflater::~GzipInflater()
{
    if (m_stream->ready)
        inflateEnd(&m_stream->z);
}

GzipInflater::State GzipInflater::feed(QByteArrayView input, QByteArray &out)
{
    if (m_state == State::Done && !input.isEmpty())
        m_state = State::Broken; // bytes after the end of the stream
    if (m_state != State::More || input.isEmpty())
        return m_state;
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    z.avail_in = uInt(input.size());
    // One byte past the limit tells "too large" from "exactly at it".
    const qsizetype ceiling = m_maxOutput + 1;
    while (m_state == State::More && (z.avail_in > 0 || z.avail_out == 0)) {
        const qsizetype used = out.size();
        const qsizetype room =
            std::min(ceiling - used, std::max(kMinRoom, qsizetype(out.capacity() - used)));
        if (out.capacity() < used + room)
            out.reserve(std::min(ceiling, std::max(used + room, 2 * out.capacity())));
        out.resize(used + room);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        z.avail_out = uInt(room);
        const int result = inflate(&z, Z_NO_FLUSH);
        out.resize(used + room - qsizetype(z.avail_out));
        if (out.size() > m_maxOutput)
            m_state = State::TooLarge;
        else if (result == Z_STREAM_END)
            m_state = z.avail_in > 0 ? State::Broken : State::Done;
        else if (result == Z_BUF_ERROR && z.avail_in == 0)
            break; // wants more input
        else if (result != Z_OK)
            m_state = State::Broken;
    }
    return m_state;
}
