// The statements of the tables hub's pages, built from plain values so that tests read them
// without a window. Every start value travels as a parameter beside the lines (the start values
// come from typed searches), and every statement ends with the order line the paging reads.
#pragma once

#include <QString>
#include <QtGlobal>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace tablas {

// The start parameter of every page; the production formats add the customer's.
inline const QString kDesde = QStringLiteral("InDesde");
inline const QString kDesdeCliente = QStringLiteral("InCliente");
inline const QString kRaiz = QStringLiteral("InRaiz");
inline const QString kTipoGrafico = QStringLiteral("InTipoGrafico");

// What the loaders read: the hand-over fields, the edition, the period and the article root.
struct InicioTablas {
    qint32 Entero = 0;     // EnteroBusqueda
    qint32 Cliente = 0;    // ClienteBusqueda
    qint32 Gasto = 0;      // GastoBusqueda
    QString Cuenta;        // CuentaBusqueda
    QString CodigoCuenta;  // CodigoCuentasBusqueda
    QString Formato, Color, Calidad, Modelo;
    bool Completa = false;  // EdicionCompleta set
    QString Periodo;
    int Raiz = 0;             // RaizArticulo
    quint8 ModoGraficos = 0;  // 0 'W', 1 'X', 2 'Q'
};

// The letter of the stored documents of that mode.
QString LetraGraficos(quint8 Modo);

// The statement of the page of that kind (10 and 53 the agents, 15 and 16 the family rates, 37 and
// 86 the vehicles); an empty statement for a kind the hub has no page of. Obsoletas: the accounts
// page with the hidden or obsolete accounts only.
SentenciaSQL SentenciaTabla(int Tipo, const InicioTablas& Inicio, bool Obsoletas = false);

}  // namespace tablas
