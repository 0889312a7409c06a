// Reading and writing whole blobs. Internal to the database layer.
#pragma once

#include <QByteArray>

#include <ibase.h>

namespace Firebird {
class IAttachment;
class ITransaction;
}  // namespace Firebird

namespace fb {

QByteArray readBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id);
ISC_QUAD writeBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& data);

}  // namespace fb
