// The header extras of a sales document: observations, export data, agent and invoice format, and
// the reads of the shipping page and the studies mode.
#include "ClienteServidor/Facturacion/sales/ExtrasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ventas {

namespace {

QString Entrada(const QStringList& lineas, int i) { return i < lineas.size() ? lineas.at(i) : QString(); }

double Numero(const QStringList& lineas, int i) { return FuncionesTexto::TextoToReal(Entrada(lineas, i)); }

// A header without an exchange rate is in the home currency.
double CambioDe(const fb::DataSet& c) {
    const double cambio = c.fieldByName(QStringLiteral("Cambio")).asFloat();
    return cambio == 0 ? 1 : cambio;
}

}  // namespace

ExtrasVentas::ExtrasVentas(TDMFactu& factu) : f_(factu) {}

double ExtrasVentas::Documento() const {
    const fb::DataSet& c = f_.FCabVentas;
    if (!c.active() || c.isEmpty() || c.state() == fb::DataSetState::Insert) return 0;
    return c.fieldByName(QStringLiteral("Documento")).asFloat();
}

void ExtrasVentas::GrabaObservaciones(const QStringList& lineas) {
    fb::DataSet& c = f_.FCabVentas;
    EnTramo(c, [&] {
        c.edit();
        for (int i = 0; i < 4; ++i) c.fieldByName(QStringLiteral("Obs%1").arg(i + 1)).setString(Entrada(lineas, i));
        c.post();
    });
}

TExportacion ExtrasVentas::LeeExportacion() const {
    const fb::DataSet& c = f_.FCabVentas;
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

void ExtrasVentas::GrabaExportacion(const QStringList& lineas) {
    fb::DataSet& c = f_.FCabVentas;
    EnTramo(c, [&] {
        c.edit();
        const auto pon = [&](const char* campo, int i) {
            c.fieldByName(QLatin1String(campo)).setString(Entrada(lineas, i));
        };
        const auto real = [&](const char* campo, double v) { c.fieldByName(QLatin1String(campo)).setFloat(v); };
        pon("CondicionVenta", 9);
        pon("FormaEnvio", 10);
        pon("CondicionEntrega", 11);
        pon("PuertoSalida", 12);
        pon("PuertoDestino", 13);
        pon("Contenedor", 14);
        pon("Precinto", 15);
        real("PesoBruto", Numero(lineas, 16));
        real("PesoNeto", Numero(lineas, 17));
        const char* importes[] = {"ImporteEmbalaje", "ImporteFlete", "Seguro", "ImporteInspeccion"};
        const char* divisas[] = {"EmbalajeDivisa", "FleteDivisa", "SeguroDivisa", "InspeccionDivisa"};
        const double cambio = CambioDe(c);
        for (int i = 0; i < 4; ++i) {
            const double coste = Numero(lineas, 18 + i);
            if (cambio == 1) {
                real(importes[i], coste);
            } else {
                real(divisas[i], coste);
                real(importes[i], FuncionesTexto::Redondea(coste / cambio, 2));
            }
        }
        pon("EmpresaTte", 22);
        c.fieldByName(QStringLiteral("SumaBultos")).setInteger(FuncionesTexto::TextoToEntero(Entrada(lineas, 23)));
        pon("Dimensiones", 24);
        pon("Matricula", 25);
        pon("Fase", 26);
        pon("Terapeutica", 27);
        c.post();
    });
}

void ExtrasVentas::CambiaRepresentante(qint32 representante) {
    fb::DataSet& c = f_.FCabVentas;
    EnTramo(c, [&] {
        c.edit();
        c.fieldByName(QStringLiteral("Representante")).setInteger(representante);
        c.post();
    });
}

void ExtrasVentas::CambiaFormatoFactura(const QString& formato) {
    fb::DataSet& c = f_.FCabVentas;
    EnTramo(c, [&] {
        c.edit();
        fb::Field& campo = c.fieldByName(QStringLiteral("FormatoFactura"));
        if (formato.trimmed().isEmpty()) campo.clear();
        else campo.setString(formato.trimmed());
        c.post();
    });
}

TParteNaviera ExtrasVentas::LeeParteNaviera(fb::Attachment& db, qint32 codigo) {
    TParteNaviera p;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Denominacion, Direccion, Poblacion, Postal, Provincia, Pais"),
                         QStringLiteral("  from VClientes"), QStringLiteral(" where Codigo = :InCodigo")});
    q.param(QStringLiteral("InCodigo")).setInteger(codigo);
    q.execQuery();
    if (q.eof()) return p;
    p.Denominacion = q.field(0).asString().trimmed();
    p.Direccion = q.field(1).asString().trimmed();
    p.Poblacion = q.field(2).asString().trimmed();
    p.Postal = q.field(3).asString().trimmed();
    p.Provincia = q.field(4).asString().trimmed();
    p.Pais = q.field(5).asString().trimmed();
    return p;
}

QString ExtrasVentas::UltimoAlbaran(fb::Attachment& db, const QString& periodo) {
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    q.setSql(QStringList{QStringLiteral("select Max( Albaran ) as Albaran from CabVentas"),
                         QStringLiteral("where Periodo = :InPeriodo")});
    q.param(QStringLiteral("InPeriodo")).setString(periodo);
    q.execQuery();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

}  // namespace ventas
