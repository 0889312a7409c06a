// The shared parameter record: company, period, working date, user and workstation as every form
// reads them. One instance for the whole program, zeroed at load, reached through TAp().
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

struct TRegistroAp {
    QString EntradaPuesto;  // workstation item "Entrada", upper-cased
    QString NombreEmpresa;
    QString NifEmpresa;
    QString Periodo;        // working fiscal period, "2026"
    QString Nemotecnico;
    QString NombreAlmacen;  // the user's warehouse; the title shows it when there are several
    QString NombreOrdenador;
    QString BaseDatos;      // database file name, no folder
    QString FicheroComunica;
    double Iva1 = 0;
    double Iva2 = 0;
    double Iva3 = 0;
    double Iva4 = 0;
    double Iva5 = 0;
    // The rates in force before the 2012 change.
    double IvaReducidoAnterior = 0;
    double IvaGeneralAnterior = 0;
    double RecargoReducidoAnterior = 0;
    double RecargoGeneralAnterior = 0;
    double Recargo1 = 0;
    double Recargo2 = 0;
    double Recargo3 = 0;
    double Recargo4 = 0;
    double Recargo5 = 0;
    double IPC = 0;
    TextoLimitado<8> FechaTrabajo;  // "dd/mm/yy"
    QString PerfilUsuario;
    QString NombreUsuario;
    QString EMailEmpresa;
    QString DOMINIOEMPRESA;
    QString POP3EMPRESA;
    QString SMTPEMPRESA;
    QString PUERTOPOP3;
    QString PUERTOSMTP;
    TextoLimitado<255> DescuentoCV;
    TextoLimitado<255> AlmacenUsuario;
    TextoLimitado<255> MultiAlmacenUsuario;
    TextoLimitado<255> VersionPrograma;
    TextoLimitado<255> CODIGOTRIBUTARIA;
    quint16 IvaDefecto = 0;
    quint16 NumeroAlmacenes = 0;  // 0: a single warehouse
    quint16 RaizArticulo = 0;
    quint16 CadenciaArticulo = 0;
    quint16 DepartamentoApuntesNorma43 = 0;
    quint16 CajaUsuario = 0;
    // The program's own clipboard of grid rows: one row's field values joined by "|" per entry.
    QStringList PortapapelesFilas;
    qint32 CodigoUsuario = 0;
    quint8 EdicionCompleta = 0;
    quint8 TramoPeriodo = 0;  // 2012 only: 1 up to August, 2 from September
};

TRegistroAp& TAp();
