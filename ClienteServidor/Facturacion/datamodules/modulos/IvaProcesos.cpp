// The VAT filing deadline of a document date, the sums of works invoiced by certifications, and
// the shipper and consignee fields of export documents.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/IvaProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The deadline for a date of the month given, in the working period's year; invalid when the
// month has none.
QDate PlazoIva(int Mes, int Ano, bool Mensual) {
    if (Mensual) {
        if (Mes >= 1 && Mes <= 11) return QDate(Ano, Mes + 1, 20);
        if (Mes == 12) return QDate(Ano + 1, 1, 20);
        return QDate();
    }
    if (Mes < 4) return QDate(Ano, 4, 20);
    if (Mes <= 6) return QDate(Ano, 7, 20);
    if (Mes <= 9) return QDate(Ano, 10, 20);
    if (Mes <= 12) return QDate(Ano + 1, 1, 30);
    return QDate();
}

// Runs a one-row read on a dataset's own statement and answers its first row's column; the
// read is rolled back on every way out, and a database error reaches the caller.
fb::Value LeeUnValor(TIBDataGet& Conjunto, const QStringList& Lineas, const std::function<void(fb::Statement&)>& Asigna,
                     const QString& Columna, fb::Value* Otra = nullptr, const QString& OtraColumna = QString()) {
    fb::Statement& s = Conjunto.IBSQLInterno;
    Conjunto.PreparaSQL();
    fb::TransactionGuard lectura(Conjunto.TRSQLInterno);
    fb::Value valor;
    s.setSql(Lineas);
    Asigna(s);
    s.execQuery();
    if (!s.eof()) {
        valor = s.field(Columna);
        if (Otra) *Otra = s.field(OtraColumna);
    }
    return valor;
}

}  // namespace

IvaProcesos::IvaProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

bool IvaProcesos::DentroPlazoIva(const QString& Fecha, qint32 Codigo) {
    const TRegistroAp& ap = TAp();
    if (Codigo != ap.FacturaEmitida && Codigo != ap.FacturaRecibida && Codigo != ap.AbonoEmitido &&
        Codigo != ap.AbonoRecibido)
        return true;
    const int mes = TIBFunciones::TextoToEntero(Fecha.mid(2, 2));
    // The working period's year, not the date's; a four-digit year keeps the century right.
    int ano = TIBFunciones::TextoToEntero(QString(ap.Periodo));
    if (ano < 100) ano += 2000;
    const QDate plazo = PlazoIva(mes, ano, QString(ap.GranEmpresa) == QLatin1String("Si"));
    if (!plazo.isValid()) return true;
    // From 00:00 of the deadline day it is late.
    return core::Reloj::ahora() < QDateTime(plazo, QTime(0, 0));
}

double IvaProcesos::SumaCertificadoReferencia(const QString& FechaFra, qint32 Referencia) {
    fb::Value certificacion;
    const fb::Value total = LeeUnValor(
        aplicacion_.DMFactu().FLinVentas,
        {"select Sum( LV.Importe ) as Total,",
         "       Max( Re.Certificacion ) as Certificacion from LinVentas LV, CabVentas CV, ReferenciasClientes RE",
         "where LV.Documento = CV.Documento", "  and Re.CodigoReferenciasClientes = CV.ReferenciaCliente",
         "  and CV.ReferenciaCliente = :InReferencia", "  and CV.FechaFra <= :InFechaFra",
         "  and LV.Articulo <> :InArticuloAbono"},
        [&](fb::Statement& s) {
            s.param(QStringLiteral("InReferencia")).setInteger(Referencia);
            s.param(QStringLiteral("InFechaFra")).setString(FechaFra);
            s.param(QStringLiteral("InArticuloAbono")).setString(QString(OpVentas().ArticuloAbonoLV));
        },
        QStringLiteral("Total"), &certificacion, QStringLiteral("Certificacion"));
    if (certificacion.asString().trimmed() == QLatin1String("No")) return 0;
    return TIBFunciones::VarToReal(total);
}

double IvaProcesos::SumaDocumentoSinCertificacion(qint32 Documento) {
    const fb::Value total = LeeUnValor(
        aplicacion_.DMFactu().FLinVentas,
        {"select Sum( LV.Importe ) as Total", "  from LinVentas LV", "where LV.Documento = :InDocumento",
         "  and LV.Articulo <> :InArticuloCertificacion"},
        [&](fb::Statement& s) {
            s.param(QStringLiteral("InDocumento")).setInteger(Documento);
            s.param(QStringLiteral("InArticuloCertificacion")).setString(QString(OpVentas().ArticuloCertificacionLV));
        },
        QStringLiteral("Total"));
    return TIBFunciones::VarToReal(total);
}

double IvaProcesos::SumaCertificacionDocumento(qint32 Documento) {
    const fb::Value total = LeeUnValor(
        aplicacion_.DMFactu().FLinVentas,
        {"select Sum( LV.Importe ) as Total", "  from LinVentas LV", "where LV.Documento = :InDocumento",
         "  and LV.Articulo = :InArticuloCertificacion"},
        [&](fb::Statement& s) {
            s.param(QStringLiteral("InDocumento")).setInteger(Documento);
            s.param(QStringLiteral("InArticuloCertificacion")).setString(QString(OpVentas().ArticuloCertificacionLV));
        },
        QStringLiteral("Total"));
    return qAbs(TIBFunciones::VarToReal(total));
}

void IvaProcesos::SacaShipperConsignee(const QString& Campo, qint32 Shipper, qint32 Consignee, QString& Valor) {
    // Field name suffix to the view's column; the name's end says whose code.
    static const std::pair<const char*, const char*> columnas[] = {
        {"NOMBRE", "Denominacion"}, {"NIF", "Nif"},   {"DIRECCION", "Direccion"}, {"POSTAL", "Postal"},
        {"PROVINCIA", "Provincia"}, {"PAIS", "Pais"},
    };
    const QString campo = Campo.toUpper();
    for (const auto& [prefijo, columna] : columnas) {
        for (const auto& [quien, codigo] : {std::pair{"SHIPPER", Shipper}, std::pair{"CONSIGNEE", Consignee}}) {
            if (campo != QLatin1String(prefijo) + QLatin1String(quien)) continue;
            // The column comes from the table above, never from the caller.
            const fb::Value valor = LeeUnValor(
                aplicacion_.DMVistas().VClientes,
                {QStringLiteral("select %1 from VClientes").arg(QLatin1String(columna)),
                 QStringLiteral(" where Codigo = :InCodigo")},
                [c = codigo](fb::Statement& s) { s.param(QStringLiteral("InCodigo")).setInteger(c); },
                QString::fromLatin1(columna));
            Valor = valor.asString();
            return;
        }
    }
}
