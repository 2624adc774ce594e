/*
 * Turns a raw query into decoded name and value pairs, or into an error with no pairs at all.
 * parse goes through the segments between '&' signs once, checking the name, decoding the value
 * and testing the resulting bytes before it stores anything. Items keep the order of the query,
 * while an index from name to position serves contains and value.
 */
#include "QueryString.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Bytes that may stand unencoded in a value. Raw bytes above 0x7F, spaces and
// control bytes mean the client did not encode the value, so they are refused.
bool isLiteralValueByte(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '#';
}

} // namespace

// Reads one sequence per turn: the lead byte gives the number of continuation bytes, its own
// payload bits and the smallest code point that needs this length. E2 82 AC, for instance, gives 2
// extra bytes and builds up 0x20AC, above the minimum of 0x800.
bool isStrictUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms, values beyond Unicode and surrogates: C0 AF would decode to
        // 0x2F, which fits in one byte, and ED A0 80 to 0xD800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QueryString QueryString::parse(QByteArrayView raw, qsizetype maxValueBytes, qsizetype maxParameters)
{
    QueryString q;
    // Empties both containers, so a failure halfway through leaves none of the pairs already read.
    auto fail = [&q](Error e, const QString &name = {}) {
        q.m_items.clear();
        q.m_index.clear();
        q.m_error = e;
        q.m_errorName = name;
        return q;
    };
    if (raw.isEmpty())
        return q;
    if (raw.size() > kMaxQueryBytes)
        return fail(Error::TooLong);
    // N separators make N + 1 parameters, hence >= and not >.
    if (raw.count('&') >= maxParameters)
        return fail(Error::TooMany);

    qsizetype pos = 0;
    // The bound includes raw.size() so that a trailing '&' is seen: "a=1&" comes back with pos 4,
    // finds an empty segment and is malformed. Without one, pos ends at size + 1 and the loop
    // stops.
    while (pos <= raw.size()) {
        qsizetype end = raw.indexOf('&', pos);
        if (end < 0)
            end = raw.size();
        const QByteArrayView segment = raw.sliced(pos, end - pos);
        // Only the first '=' splits, so "a=b=c" gives the value "b=c"; a segment with no '=' or
        // with nothing before it is refused.
        const qsizetype eq = segment.indexOf('=');
        if (segment.isEmpty() || eq <= 0)
            return fail(Error::Malformed);
        const QByteArrayView name = segment.first(eq);
        if (name.size() > 64)
            return fail(Error::BadName);
        for (char c : name) {
            if (!isNameChar(c))
                return fail(Error::BadName);
        }
        const QString nameText = QString::fromLatin1(name);

        const QByteArrayView encoded = segment.sliced(eq + 1);
        // A decoded byte takes at most three characters, as %XX, so anything longer is certain to
        // exceed the limit and is refused before decoding.
        if (encoded.size() > maxValueBytes * 3)
            return fail(Error::TooLong, nameText);
        QByteArray decoded;
        decoded.reserve(encoded.size());
        for (qsizetype i = 0; i < encoded.size(); ++i) {
            const auto c = static_cast<unsigned char>(encoded[i]);
            if (c == '%') {
                if (i + 2 >= encoded.size())
                    return fail(Error::BadEncoding, nameText);
                const int hi = hexValue(encoded[i + 1]);
                const int lo = hexValue(encoded[i + 2]);
                if (hi < 0 || lo < 0)
                    return fail(Error::BadEncoding, nameText);
                decoded.append(char(hi * 16 + lo));
                i += 2;
            } else if (isLiteralValueByte(c)) {
                // A '+' arrives here and stays a plus sign; a space has to be sent as %20.
                decoded.append(char(c));
            } else {
                return fail(Error::BadEncoding, nameText);
            }
        }
        if (decoded.size() > maxValueBytes)
            return fail(Error::TooLong, nameText);
        if (!isStrictUtf8(decoded))
            return fail(Error::BadEncoding, nameText);
        // Control bytes can still come in through escapes: %00 is refused here, while an encoded
        // tab, line feed or carriage return is kept.
        for (char c : std::as_const(decoded)) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F)
                return fail(Error::BadEncoding, nameText);
        }
        if (q.m_index.contains(nameText))
            return fail(Error::Repeated, nameText);
        q.m_index.insert(nameText, q.m_items.size());
        q.m_items.append({nameText, QString::fromUtf8(decoded)});
        pos = end + 1;
    }
    return q;
}

bool QueryString::contains(QStringView name) const
{
    return m_index.contains(name.toString());
}

QString QueryString::value(QStringView name) const
{
    // A missing name and an empty value both read as empty text; contains tells them apart.
    const auto it = m_index.constFind(name.toString());
    return it == m_index.constEnd() ? QString() : m_items.at(*it).value;
}

QStringList QueryString::names() const
{
    QStringList out;
    out.reserve(m_items.size());
    for (const Item &item : m_items)
        out.append(item.name);
    return out;
}
