// One column of a lines dataset to and from a plain value, for the sales and the order lines alike:
// a column the dataset lacks is passed over, and a write that changes nothing leaves the field (and
// so the row's modified state) alone.
#pragma once

#include <QtGlobal>

class QString;
namespace fb {
class DataSet;
}

namespace ventas {

void LeeCampo(const fb::DataSet& ds, const char* campo, QString& v);
void LeeCampo(const fb::DataSet& ds, const char* campo, double& v);
void LeeCampo(const fb::DataSet& ds, const char* campo, qint32& v);
void EscribeCampo(fb::DataSet& ds, const char* campo, const QString& v);
// A null field already stands for 0.
void EscribeCampo(fb::DataSet& ds, const char* campo, double v);

}  // namespace ventas
