// The reads of a stored purchase document, each in a read of its own that it rolls back; a failed
// read throws.
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/TransactionGuard.h"

using namespace filascompras;

// Opens the guard and reuses the transactional overload, so both forms return the same shape.
std::optional<TDocumentoCompras> DocumentosCompras::Lee(const TClaveCompras& Clave) {
    fb::TransactionGuard lectura(Base());  // a read: rolled back on the way out
    return Lee(lectura.transaction(), Clave);
}

// Three queries run in t: header, lines and totals. A missing header returns nothing before the
// lines are read. The lines come ordered by Primario, matching TDocumentoCompras' "by key".
std::optional<TDocumentoCompras> DocumentosCompras::Lee(fb::Transaction& t, const TClaveCompras& Clave) {
    const filas::Parametros p{{QStringLiteral("InDocumento"), fb::Value(Clave.Documento)}};
    const auto cab = filas::Consulta(t, {QStringLiteral("select * from CabCompras where Documento = :InDocumento")}, p);
    if (cab.empty()) return std::nullopt;
    TDocumentoCompras d;
    d.Cabecera = LeeCabecera(cab.front());
    for (const filas::Fila& f : filas::Consulta(
             t, {QStringLiteral("select * from LinCompras where Documento = :InDocumento order by Primario")}, p))
        d.Lineas.push_back(LeeLinea(f));
    const auto tot = filas::Consulta(t, {QStringLiteral("select * from TotCompras where Documento = :InDocumento")}, p);
    // A document without a totals row keeps zero amounts and empty marks.
    if (!tot.empty()) {
        const filas::Fila& f = tot.front();
        TTotalesCompras& x = d.Totales;
        x.Importes = f.N("IMPORTES");
        x.Bases = f.N("BASES");
        x.Ivas = f.N("IVAS");
        x.Recs = f.N("RECS");
        x.Totales = f.N("TOTALES");
        x.Retencion = f.N("RETENCION");
        x.Liquido = f.N("LIQUIDO");
        x.DtosGeneral = f.N("DTOSGENERAL");
        x.DtosProntoPago = f.N("DTOSPRONTOPAGO");
        // BASE0 to BASE4 fill Base[0] to Base[4], while IVA1/RE1 to IVA4/RE4 fill indices 0 to 3.
        // For example, IVA2 lands in Iva[1].
        for (int k = 0; k < 5; ++k) x.Base[k] = f.N(QStringLiteral("BASE%1").arg(k));
        for (int k = 0; k < 4; ++k) {
            x.Iva[k] = f.N(QStringLiteral("IVA%1").arg(k + 1));
            x.Re[k] = f.N(QStringLiteral("RE%1").arg(k + 1));
        }
        x.ImporteDivisa = f.N("IMPORTEDIVISA");
        x.Contabilizada = f.T("CONTABILIZADA");
        x.DocumentoCerrado = f.T("DOCUMENTOCERRADO");
        x.ListadaFactura = f.T("LISTADAFACTURA");
        x.ListadoAlbaran = f.T("LISTADOALBARAN");
        x.Cobrada = f.T("COBRADA");
    }
    return d;
}

// The state comes first from Estado; nothing from it means nothing is returned. Albaran and
// Entrada are read by a separate query and stay empty if that finds no header. The marks count as
// set only when the text equals "Si" untrimmed.
std::optional<ReglasCompras::TEstadoDocumentoCompras> DocumentosCompras::EstadoDocumento(const TClaveCompras& Clave) {
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);
    const auto e = Estado(lectura.transaction(), Clave.Documento);
    if (!e) return std::nullopt;
    const auto f =
        filas::Consulta(lectura.transaction(),
                        {QStringLiteral("select Albaran, Entrada from CabCompras where Documento = :InDocumento")},
                        {{QStringLiteral("InDocumento"), fb::Value(Clave.Documento)}});
    ReglasCompras::TEstadoDocumentoCompras r;
    if (!f.empty()) {
        r.Albaran = f.front().T("ALBARAN");
        r.Entrada = f.front().T("ENTRADA");
    }
    r.ContabilidadCerrada = e->ContabilidadCerrada;
    r.Contabilizada = e->Contabilizada == QLatin1String("Si");
    r.Cerrado = e->DocumentoCerrado == QLatin1String("Si");
    return r;
}

// A non-blank delivery note decides the search column; otherwise Entrada is used. With both blank,
// it looks for a header whose Entrada is empty text. Among duplicates in the period, the lowest
// Documento is returned.
std::optional<TClaveCompras> DocumentosCompras::Busca(const QString& Periodo, const QString& Albaran,
                                                      const QString& Entrada) {
    fb::Attachment& db = Base();
    fb::TransactionGuard lectura(db);
    const bool porAlbaran = !Albaran.trimmed().isEmpty();
    const QString columna = porAlbaran ? QStringLiteral("Albaran") : QStringLiteral("Entrada");
    const auto f =
        filas::Consulta(lectura.transaction(),
                        {QStringLiteral("select first 1 Documento from CabCompras"),
                         QStringLiteral(" where ") + columna + QStringLiteral(" = :InNumero and Periodo = :InPeriodo"),
                         QStringLiteral(" order by Documento")},
                        {{QStringLiteral("InNumero"), fb::Value((porAlbaran ? Albaran : Entrada).trimmed())},
                         {QStringLiteral("InPeriodo"), fb::Value(Periodo.trimmed())}});
    if (f.empty()) return std::nullopt;
    return TClaveCompras{f.front().N("DOCUMENTO")};
}
