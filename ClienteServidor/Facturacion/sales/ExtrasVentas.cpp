// The header extras of a sales document: observations, export data, agent and invoice format, and
// the reads of the shipping page and the studies mode.
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EdicionCabeceraVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"

namespace ventas {

namespace {

// An entry past the end reads as empty, so a shorter list from the window never indexes out of
// range.
QString Entrada(const QStringList& lineas, int i) { return i < lineas.size() ? lineas.at(i) : QString(); }

double Numero(const QStringList& lineas, int i) { return FuncionesTexto::TextoToReal(Entrada(lineas, i)); }

// A header without an exchange rate is in the home currency.
double CambioDe(const fb::DataSet& c) {
    const double cambio = c.fieldByName(QStringLiteral("Cambio")).asFloat();
    // A stored rate of 0 becomes 1, so the foreign-currency test below only needs to compare
    // against 1.
    return cambio == 0 ? 1 : cambio;
}

}  // namespace

ExtrasVentas::ExtrasVentas(TDMFactu& factu) : f_(factu) {}

double ExtrasVentas::Documento() const {
    const fb::DataSet& c = f_.FCabVentas;
    // A header still being inserted is not stored yet, so it also gives 0.
    if (!c.active() || c.isEmpty() || c.state() == fb::DataSetState::Insert) return 0;
    return c.fieldByName(QStringLiteral("Documento")).asFloat();
}

void ExtrasVentas::GrabaObservaciones(const QStringList& lineas) {
    // EscribeCabecera throws without a stored header and saves pending header edits before the
    // service writes the four observations by key.
    EscribeCabecera(f_.FCabVentas, [&](fb::Attachment& db, double documento) {
        EdicionCabeceraVentas::GrabaObservaciones(db, documento,
                                                  {Entrada(lineas, 0), Entrada(lineas, 1), Entrada(lineas, 2),
                                                   Entrada(lineas, 3)});
    });
}

TExportacion ExtrasVentas::LeeExportacion() const {
    const fb::DataSet& c = f_.FCabVentas;
    // t and n read one header column, by name, as text or as a number.
    const auto t = [&c](const char* campo) { return c.fieldByName(QLatin1String(campo)).asString(); };
    const auto n = [&c](const char* campo) { return c.fieldByName(QLatin1String(campo)).asFloat(); };
    TExportacion e;
    e.CondicionVenta = t("CondicionVenta");
    e.FormaEnvio = t("FormaEnvio");
    e.CondicionEntrega = t("CondicionEntrega");
    e.PuertoSalida = t("PuertoSalida");
    e.PuertoDestino = t("PuertoDestino");
    e.Contenedor = t("Contenedor");
    e.Precinto = t("Precinto");
    e.PesoBruto = n("PesoBruto");
    e.PesoNeto = n("PesoNeto");
    // Any rate other than 1 counts as a foreign currency. The four costs then come from the Divisa
    // columns: a rate of 1.1 reads FleteDivisa, while a rate of 0 or 1 reads ImporteFlete.
    const bool divisa = CambioDe(c) != 1;
    e.Embalaje = n(divisa ? "EmbalajeDivisa" : "ImporteEmbalaje");
    e.Flete = n(divisa ? "FleteDivisa" : "ImporteFlete");
    e.Seguro = n(divisa ? "SeguroDivisa" : "Seguro");
    e.Inspeccion = n(divisa ? "InspeccionDivisa" : "ImporteInspeccion");
    e.EmpresaTte = t("EmpresaTte");
    e.Dimensiones = t("Dimensiones");
    e.Bultos = n("SumaBultos");
    e.Matricula = t("Matricula");
    e.Fase = t("Fase");
    e.Terapeutica = t("Terapeutica");
    return e;
}

// The fields come from fixed window positions 9 to 27, and entries 4 to 8 are not read here. In
// the window Bultos (23) comes before Dimensiones (24), and Bultos is parsed as an integer, the
// weights and costs as reals.
void ExtrasVentas::GrabaExportacion(const QStringList& lineas) {
    TExportacion e;
    e.CondicionVenta = Entrada(lineas, 9);
    e.FormaEnvio = Entrada(lineas, 10);
    e.CondicionEntrega = Entrada(lineas, 11);
    e.PuertoSalida = Entrada(lineas, 12);
    e.PuertoDestino = Entrada(lineas, 13);
    e.Contenedor = Entrada(lineas, 14);
    e.Precinto = Entrada(lineas, 15);
    e.PesoBruto = Numero(lineas, 16);
    e.PesoNeto = Numero(lineas, 17);
    e.Embalaje = Numero(lineas, 18);
    e.Flete = Numero(lineas, 19);
    e.Seguro = Numero(lineas, 20);
    e.Inspeccion = Numero(lineas, 21);
    e.EmpresaTte = Entrada(lineas, 22);
    e.Bultos = FuncionesTexto::TextoToEntero(Entrada(lineas, 23));
    e.Dimensiones = Entrada(lineas, 24);
    e.Matricula = Entrada(lineas, 25);
    e.Fase = Entrada(lineas, 26);
    e.Terapeutica = Entrada(lineas, 27);
    fb::DataSet& c = f_.FCabVentas;
    EscribeCabecera(c, [&](fb::Attachment& db, double documento) {
        // The rate is read inside the write, after any pending header edit was saved, and the
        // service converts the costs with it.
        EdicionCabeceraVentas::GrabaExportacion(db, documento, e, CambioDe(c));
    });
}

// Agent and format changes take the same path: pending edits saved, a write by key, then a header
// refresh.
void ExtrasVentas::CambiaRepresentante(qint32 representante) {
    EscribeCabecera(f_.FCabVentas, [&](fb::Attachment& db, double documento) {
        EdicionCabeceraVentas::CambiaRepresentante(db, documento, representante);
    });
}

void ExtrasVentas::CambiaFormatoFactura(const QString& formato) {
    EscribeCabecera(f_.FCabVentas, [&](fb::Attachment& db, double documento) {
        EdicionCabeceraVentas::CambiaFormatoFactura(db, documento, formato);
    });
}

// Both reads are static calls to CodigosCabeceraVentas and need no header on screen.
TParteNaviera ExtrasVentas::LeeParteNaviera(fb::Attachment& db, qint32 codigo) {
    return CodigosCabeceraVentas::LeeParteNaviera(db, codigo);
}

QString ExtrasVentas::UltimoAlbaran(fb::Attachment& db, const QString& periodo) {
    return CodigosCabeceraVentas::UltimoAlbaran(db, periodo);
}

}  // namespace ventas
