// The clinic pages' collections: the clinic's lines of the period, the new line's key and clinic,
// the date check, and the balance of notes, invoices and collections.
#include <QApplication>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClinica.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using consultas::TextoFila;

namespace {

// The code of the clinics list's current row; the collections and the balance both depend on it.
QString ClinicaActual() { return TextoFila(DMKestrima().VClinica, QStringLiteral("CodigoClinica")); }

// The hourglass while the balance is read.
struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

}  // namespace

// The amount boxes are cleared because they belong to the clinic shown before. The list is rebuilt
// for the current clinic and period, then placed on its last row.
void THCONSULTAS::CargaCobros() {
    PaginasClinica& p = *Clinica;
    for (TIBEditGet* e : {p.EAlbaranes, p.EFacturas, p.ECobros, p.ESaldo}) e->clear();
    TIBDataGet& bancos = DMTeso().FBanco;
    bancos.NuevaSelect();
    AsignaSentencia(bancos, clinicas::SentenciaCobros(ClinicaActual(), TAp().Periodo));
    bancos.AbrePaginado();
    bancos.Ultimo();
}

void THCONSULTAS::BCobrosAntesValidarRegistro() {
    TIBDataGet& bancos = DMTeso().FBanco;
    // Only a new line takes a key. The key comes from SPNuevoBanco in its own transaction,
    // committed before the fields are set.
    if (bancos.state() != fb::DataSetState::Insert) return;
    try {
        TProcedimiento& sp = DMProcesosConta().SPNuevoBanco;
        fb::TransactionGuard g(sp.Transaccion());
        sp.ExecProc();
        const fb::Value clave = sp.Salida(QStringLiteral("COD"));
        g.commit();
        const TIBDataGet& clinica = DMKestrima().VClinica;
        bancos.fieldByName(QStringLiteral("Primario")).setValue(clave);
        bancos.fieldByName(QStringLiteral("Tesoreria")).setString(TextoFila(clinica, QStringLiteral("CodigoCuentas")));
        bancos.fieldByName(QStringLiteral("SuFactura")).setString(TextoFila(clinica, QStringLiteral("CodigoClinica")));
        // Factura holds the period on collection lines.
        bancos.fieldByName(QStringLiteral("Factura")).setString(TAp().Periodo);
    } catch (const std::exception& e) {
        // The line's post then fails on its missing key, and the grid says so.
        qCWarning(lcMaestros, "Clínicas: la línea de cobro no tomó su clave: %s", e.what());
    }
}

void THCONSULTAS::BCobrosAlValidarCampo(const QString& Campo, const QString& Valor) {
    TIBGridGet* g = Clinica->BCobros;
    // Only the issue date is checked, and only while the grid still counts the value as valid.
    if (Campo != QLatin1String("FECHAEMISION") || !g->Valid) return;
    if (clinicas::FechaCobroEnPeriodo(Valor, TAp().Periodo)) return;
    FuncionesTexto::MensajeAviso(QStringLiteral("Periodo Incorrecto ..."));
    // Setting Valid to false is what rejects the date after the warning.
    g->Valid = false;
}

void THCONSULTAS::CalculaSaldo() {
    PaginasClinica& p = *Clinica;
    RelojArena reloj;
    // Clearing before the read means a failed read leaves empty boxes.
    for (TIBEditGet* e : {p.EAlbaranes, p.EFacturas, p.ECobros, p.ESaldo}) e->clear();
    try {
        const clinicas::SaldoClinica s = clinicas::LeeSaldo(DMFactu().DataFactu, ClinicaActual(), TAp().Periodo);
        p.EFacturas->setText(clinicas::TextoImporte(s.Facturas));
        p.EAlbaranes->setText(clinicas::TextoImporte(s.Albaranes));
        p.ECobros->setText(clinicas::TextoImporte(s.Cobros));
        // The balance shown is what SaldoClinica computes from the three figures read.
        p.ESaldo->setText(clinicas::TextoImporte(s.Saldo()));
    } catch (const std::exception& e) {
        // The amounts stay empty rather than show another clinic's.
        qCWarning(lcMaestros, "Clínicas: el saldo no se pudo calcular: %s", e.what());
    }
}
