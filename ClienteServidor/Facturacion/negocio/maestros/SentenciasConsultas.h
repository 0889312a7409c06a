// The statements of the masters hub's lists, built from plain values so that tests read them
// without a window: each opens its list at a start value, which travels as a parameter together
// with the lines (never inside the text), and ends with the order line the paging reads.
#pragma once

#include <QString>
#include <QtGlobal>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace consultas {

// The start parameter of each list.
inline const QString kDesdeCodigo = QStringLiteral("InCodigo");                  // customers, suppliers
inline const QString kDesdeArticulo = QStringLiteral("InCodigoArticulos");       // articles, tiles
inline const QString kDesdeLaboratorio = QStringLiteral("InCodigoLaboratorio");  // laboratory lists

// The account a customers or suppliers reload leaves in CuentaBusqueda: the ledger "4300"
// ("4000") when the account sorts outside its range (text comparison).
QString CuentaInicioClientes(const QString& Cuenta);
QString CuentaInicioProveedores(const QString& Cuenta);

// Customers from number Desde on. Laboratorio (the laboratory edition) lists customers and
// clinics, hidden and obsolete ones too; the period chooses the chart ("2007" and before drop
// the new chart's accounts, "2008" on the old one's).
SentenciaSQL SentenciaClientes(bool Laboratorio, qint32 Desde, const QString& Periodo);
// Suppliers from number Desde on; the same edition and period rules.
SentenciaSQL SentenciaProveedores(bool Laboratorio, qint32 Desde, const QString& Periodo);
// Articles from code Desde on, for the hub's kind (29 and 76 products, 64 long texts, 65
// headings, any other all articles); Obsoletos: only the obsolete ones, else only the others.
SentenciaSQL SentenciaArticulos(quint8 TipoConsulta, const QString& Desde, bool Obsoletos);
// Visible current tiles, or obsolete ones, from code Desde on.
SentenciaSQL SentenciaAzulejos(const QString& Desde, bool Obsoletos);
// The whole address book by name.
SentenciaSQL SentenciaAgenda();

// The laboratory lists.
enum class ListaLaboratorio { Pacientes, Clinicas, Doctores, Materiales, Productos };
// From code Desde on; Obsoletos counts for materials and products only (clinics always leave the
// obsolete ones out).
SentenciaSQL SentenciaLaboratorio(ListaLaboratorio Lista, const QString& Desde, bool Obsoletos = false);

}  // namespace consultas
