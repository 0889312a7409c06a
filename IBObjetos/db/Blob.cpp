/*
 * Moves whole blobs between memory and the database in segments of at most 32 KiB, opening and
 * creating them without blob parameters. The blob belongs to the transaction given.
 */
#include "IBObjetos/db/Blob.h"

#include "IBObjetos/db/Master.h"

namespace fb {

QByteArray readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id) {
    Status st;
    // openBlob takes a non-const id, so the caller's id is copied.
    ISC_QUAD copy = id;
    Firebird::IBlob* blob = att->openBlob(st.w(), tra, &copy, 0, nullptr);
    st.check();
    QByteArray data;
    char buf[32768];
    for (;;) {
        unsigned len = 0;
        const int r = blob->getSegment(st.w(), sizeof buf, buf, &len);
        // RESULT_SEGMENT means the buffer was filled with part of a longer segment; the loop goes
        // on and reads the rest.
        if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT) {
            data.append(buf, static_cast<int>(len));
            continue;
        }
        if (r == Firebird::IStatus::RESULT_NO_DATA) break;
        blob->release();
        st.check();
        break;
    }
    blob->close(st.w());
    st.check();
    return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& data) {
    Status st;
    ISC_QUAD id{};
    Firebird::IBlob* blob = att->createBlob(st.w(), tra, &id, 0, nullptr);
    st.check();
    constexpr int chunk = 32768;
    for (qsizetype pos = 0; pos < data.size(); pos += chunk) {
        const auto len = static_cast<unsigned>(std::min<qsizetype>(chunk, data.size() - pos));
        blob->putSegment(st.w(), len, data.constData() + pos);
        // Cancelled under a second status, so the error thrown is still the one from putSegment.
        if (st.failed()) {
            Status st2;
            blob->cancel(st2.w());
            st.check();
        }
    }
    // Empty data writes no segment and still yields a valid empty blob id.
    blob->close(st.w());
    st.check();
    return id;
}

}  // namespace fb
