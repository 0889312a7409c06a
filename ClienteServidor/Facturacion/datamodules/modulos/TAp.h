// The shared parameter record: company, period, working date, user and workstation as every form
// reads them. The data-module set owns one (ModulosDatos), so a new set starts from these
// defaults; code reaches the current set's through TAp().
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
    QString Nemotecnico;    // upper-cased
    QString NombreAlmacen;  // the user's warehouse; the title shows it when there are several
    QString NombreOrdenador;
    QString BaseDatos;  // database file name, no folder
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
    // Default ledger accounts.
    TextoLimitado<9> ComprasDefecto;
    TextoLimitado<9> VentasDefecto;
    TextoLimitado<9> Repercutido;
    TextoLimitado<9> Soportado;
    TextoLimitado<9> SoportadoImportaciones;
    TextoLimitado<9> PerdidasGanancias;
    TextoLimitado<9> Caja;
    TextoLimitado<9> VentasExtranjero;
    TextoLimitado<9> DescuentoVentas;
    TextoLimitado<9> ProntoPagoVentas;
    TextoLimitado<9> DevolucionVentas;
    TextoLimitado<9> DescuentoCompras;
    TextoLimitado<9> ProntoPagoCompras;
    TextoLimitado<9> DevolucionCompras;
    TextoLimitado<9> SoportadoInversiones;
    TextoLimitado<9> SoportadoIntra;
    TextoLimitado<9> RepercutidoIntra;
    TextoLimitado<9> Recargo;
    TextoLimitado<9> SoportadoIntracomunitarioInversiones;
    TextoLimitado<9> SoportadoImportacionInversiones;
    TextoLimitado<9> CtaRetencionProfesionales;
    TextoLimitado<9> CtaRetencionAgricultura;
    TextoLimitado<9> CtaRetencionAlquiler;
    TextoLimitado<9> PortesCompras;
    TextoLimitado<9> PortesVentas;
    TextoLimitado<9> CtaRetencionDeudor;
    QString PerfilUsuario;
    QString NombreUsuario;
    QString EMailEmpresa;
    QString DOMINIOEMPRESA;
    QString POP3EMPRESA;
    QString SMTPEMPRESA;
    QString PUERTOPOP3;
    QString PUERTOSMTP;
    TextoLimitado<255> DescuentoCV;  // upper-cased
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
    TextoLimitado<1> Comodin;  // the search wildcard, "*" when the company has none
    TextoLimitado<1> SerieAsientoEnlaceTE;
    TextoLimitado<1> SerieApuntesNorma43;
    TextoLimitado<1> IvaAgricultura;
    TextoLimitado<1> IvaConstruccion;
    // The program's own clipboard of grid rows: one row's field values joined by "|" per entry.
    QStringList PortapapelesFilas;
    // "Si"/"No" switches.
    TextoLimitado<2> ConfirmaContrapartida;
    TextoLimitado<2> DocumentoContable;
    TextoLimitado<2> RecargoEquivalencia;
    TextoLimitado<2> FacturaAutomaticaApuntes;
    TextoLimitado<2> TesoreriaAutomaticaApuntes;
    TextoLimitado<2> CancelaAutomaticoTesoreria;
    TextoLimitado<2> VerAsientoTesoreria;
    TextoLimitado<2> RemesaDiscoDuro;
    TextoLimitado<2> NoControlaIva;
    TextoLimitado<2> FacturaProveedor;
    // Withholding rates.
    double RetencionProfesionales = 0;
    double RetencionAlquileres = 0;
    double RetencionAgricultura = 0;
    double RetencionConstruccion = 0;
    // Journal concepts of the documents and entries the program posts.
    qint32 FacturaEmitida = 0;
    qint32 AbonoEmitido = 0;
    qint32 FacturaRecibida = 0;
    qint32 AbonoRecibido = 0;
    qint32 CodigoUsuario = 0;
    qint32 DepartamentoUsuario = 0;  // the user's journal department, set by the login
    qint32 Cobros = 0;
    qint32 Pagos = 0;
    qint32 ConceptoApertura = 0;
    qint32 ConceptoCierre = 0;
    qint32 ConceptoImPagado = 0;
    qint32 DepartamentoEnlaceTE = 0;
    qint32 ConceptoVarios = 0;
    TextoLimitado<4> MayorRetenciones;
    TextoLimitado<9> CodigoIneEmpresa;
    TextoLimitado<9> CobroEfectoAntiguoTE;
    TextoLimitado<9> PagoEfectoAntiguoTE;
    TextoLimitado<9> VariosExportacion;
    TextoLimitado<9> CompensacionRegimenAgrario;
    TextoLimitado<38> DireccionEmpresa;
    TextoLimitado<38> PoblacionEmpresa;
    TextoLimitado<38> ProvinciaEmpresa;
    TextoLimitado<10> PagareAdelantadoTE;
    TextoLimitado<2> PostalEmpresa;  // the province part of the postal code
    TextoLimitado<2> RiesgoBancario;
    TextoLimitado<2> FormaPagoRemuneraciones;
    TextoLimitado<2> Denominaciones;
    TextoLimitado<2> CentrosCoste;
    TextoLimitado<2> SubCentrosCoste;
    TextoLimitado<2> FraProveedor;
    TextoLimitado<2> GranEmpresa;
    TextoLimitado<2> ContabilizaRemesapagos;
    TextoLimitado<2> AUTENTIFICACIONSERVIDOR;
    TextoLimitado<255> EquipoCopiaCS;
    TextoLimitado<255> DirectorioCopiaCS;
    TextoLimitado<255> AutomaticaCopiaCS;
    TextoLimitado<255> MomentoCopiaCS;
    quint8 EdicionCompleta = 0;
    TextoLimitado<2> Peluqueria;
    TextoLimitado<2> FacturaElectronica;
    TextoLimitado<2> Cunicultor;
    TextoLimitado<2> Sincronizar;
    TextoLimitado<2> RecuperaPedido;
    TextoLimitado<2> BuscaComplejo;
    double Rendimiento = 0;
    quint8 TramoPeriodo = 0;  // 2012 only: 1 up to August, 2 from September
    TextoLimitado<2> RenumeradoFijoIva;
    TextoLimitado<2> TipoIvaCompensacionRegimenAgrario;
    TextoLimitado<9> SoportadoAgricultura;
};

// Throws std::logic_error while there is no data-module set.
TRegistroAp& TAp();
