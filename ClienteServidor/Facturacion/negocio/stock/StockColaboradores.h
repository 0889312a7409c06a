// The stock held by collaborators (agents of Representantes): the units they took on sales
// delivery notes, negative, then the units given to them on production records, positive, per
// collaborator and article second bar code, with a subtotal at each change of collaborator.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class IBQReportGet;
namespace fb {
class Attachment;
}

namespace StockColaboradores {

struct TFiltro {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, Barras2D, Barras2H;
    QString FechaD;  // full date "dd/mm/yy"
    QString FechaH;  // day and month of the period
    qint32 Colaborador = 0;  // 0: all
    QString NombreColaborador = QStringLiteral("Todos");
    QString Periodo;
};

// The choices of the collaborators combo after "Todos": code and name, by code. A failed read throws.
std::vector<std::pair<qint32, QString>> Colaboradores(fb::Attachment& Db);

SentenciaSQL Sentencia(const TFiltro& f);

// The listing ready for its output choice, with its subtotal per collaborator.
void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& f, const QString& Empresa);

}  // namespace StockColaboradores
