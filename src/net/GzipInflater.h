#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Inflates a gzip body as its bytes come, into the caller's buffer and never past a given
// size: a small body that would expand to gigabytes costs at most that size and the time to
// inflate it.
class GzipInflater
{
public:
    enum class State {
        More,     // the stream goes on
        Done,     // the stream ended, its check sum held
        TooLarge, // it would inflate past the limit
        Broken,   // not a gzip stream, a corrupt one, or bytes after its end
    };

    explicit GzipInflater(qsizetype maxOutput);
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    // Appends what these bytes inflate to to `out`. Once not More, the state stays.
    State feed(QByteArrayView input, QByteArray &out);
    State state() const { return m_state; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    qsizetype m_maxOutput;
    State m_state = State::More;
};
