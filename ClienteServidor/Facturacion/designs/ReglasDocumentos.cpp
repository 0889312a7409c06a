/*
 * Holds the design list's rules apart from its window, over an AlmacenDisenos built on the
 * database attachment. The choice lists are static and built once, except Formatos, which builds a
 * fresh list on each call. The list, paper, delete, rename, change of paper and row operations log
 * a failure on lcDisenos (with the design's key where there is one) and rethrow it. Export and
 * import catch a failure instead, show it through core::mensaje and return false. Importa and
 * CargaNuevaDeclaracion share ImportaFichero, and each tells the records it left out only after
 * the import has succeeded.
 */
#include "ClienteServidor/Facturacion/designs/ReglasDocumentos.h"

#include <algorithm>
#include <exception>

#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// The key as one text for the log: {Ventas, Albaran, 9} gives "Ventas/Albaran/9".
QString Clave(const ClaveDiseno& c) { return QStringLiteral("%1/%2/%3").arg(c.Genero, c.Documento).arg(c.Formato); }

// Only logs; every caller rethrows the exception afterwards, so the failure still reaches the
// list's command.
void Registra(const char* que, const ClaveDiseno& c, const std::exception& e) {
    qCWarning(lcDisenos, "Lista de diseños, %s %s: %s", que, qUtf8Printable(Clave(c)), e.what());
}

// The records an import left out, told after it.
void AvisaOmitidos(const QStringList& errores) {
    // A clean import says nothing here.
    if (errores.isEmpty()) return;
    core::mensaje(core::TipoMensaje::Aviso,
                  QStringLiteral("Registros No Importados ...\n") + errores.join(QLatin1Char('\n')));
}

}  // namespace

ReglasDocumentos::ReglasDocumentos(fb::Attachment& db) : almacen_(db) {}

// Function-local statics: built on the first call and shared by every caller afterwards, so the
// returned reference stays valid.
const QStringList& ReglasDocumentos::Generos() {
    static const QStringList g{QStringLiteral("Ventas"), QStringLiteral("Compras"), QStringLiteral("Generico")};
    return g;
}

const QStringList& ReglasDocumentos::Documentos() {
    static const QStringList d{QStringLiteral("Factura"),         QStringLiteral("Albaran"),
                               QStringLiteral("Pedido"),          QStringLiteral("Ticket"),
                               QStringLiteral("Presupuesto"),     QStringLiteral("Recibo"),
                               QStringLiteral("EtiArticulo"),     QStringLiteral("EtiCliente"),
                               QStringLiteral("Talón"),           QStringLiteral("Pagaré"),
                               QStringLiteral("CartaPago"),       QStringLiteral("Orden"),
                               QStringLiteral("Declaracion"),     QStringLiteral("Carta347"),
                               QStringLiteral("OrdenReparacion"), QStringLiteral("Proforma"),
                               QStringLiteral("OrdenProduccion"), QStringLiteral("Tercero")};
    return d;
}

QStringList ReglasDocumentos::Formatos() {
    QStringList f;
    // A new list on each call, "1" first and "29" last, with no leading zeros.
    for (int i = 1; i <= 29; ++i) f << QString::number(i);
    return f;
}

// The order fixes the indices that IndicePapel and PapelDiseno return. The shown and stored texts
// differ only for the inch papers, e.g. "11 Pulgadas" is shown and "11Pulgadas" is stored.
const std::vector<PapelDocumentos>& ReglasDocumentos::Papeles() {
    static const std::vector<PapelDocumentos> p{
        {QStringLiteral("A4"), QStringLiteral("A4"), piA4},
        {QStringLiteral("Folio"), QStringLiteral("Folio"), piFolio},
        {QStringLiteral("11 Pulgadas"), QStringLiteral("11Pulgadas"), pi11Pulgadas},
        {QStringLiteral("12 Pulgadas"), QStringLiteral("12Pulgadas"), pi12Pulgadas},
        {QStringLiteral("8.5 Pulgadas"), QStringLiteral("8_5Pulgadas"), pi8_5Pulgadas},
        {QStringLiteral("ReciboNormalizado"), QStringLiteral("ReciboNormalizado"), piReciboNormalizado},
        {QStringLiteral("Talón"), QStringLiteral("Talón"), piTalon},
        {QStringLiteral("Pagaré"), QStringLiteral("Pagaré"), PiPagare},
        {QStringLiteral("RolloTicket"), QStringLiteral("RolloTicket"), piRolloTicket},
        {QStringLiteral("6 Pulgadas"), QStringLiteral("6Pulgadas"), pi6Pulgadas},
        {QStringLiteral("Declaracion"), QStringLiteral("Declaracion"), piDeclaracionConformidad},
        {QStringLiteral("8 Pulgadas"), QStringLiteral("8Pulgadas"), pi8Pulgadas},
        {QStringLiteral("10 Pulgadas"), QStringLiteral("10Pulgadas"), pi10Pulgadas},
        {QStringLiteral("A5"), QStringLiteral("A5"), piA5},
        {QStringLiteral("RolloTicketW"), QStringLiteral("RolloTicketW"), piRolloTicketW},
        {QStringLiteral("MediaDensidad"), QStringLiteral("MediaDensidad"), piMediaDensidad}};
    return p;
}

int ReglasDocumentos::IndicePapel(const QString& guardado) {
    const auto& p = Papeles();
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].Guardado == guardado) return static_cast<int>(i);
    return -1;
}

QString ReglasDocumentos::TituloPagina(const ClaveDiseno& clave, const QString& papelMostrado) {
    // The genre takes no part in the caption.
    return QStringLiteral("%1 %2 %3").arg(clave.Documento).arg(clave.Formato).arg(papelMostrado);
}

QString ReglasDocumentos::TextoExporta(const ClaveDiseno& clave) {
    return QStringLiteral("Exportando Formato ") + clave.Documento + clave.Genero + QStringLiteral(" Número ") +
           QString::number(clave.Formato);
}

// Over several matching lines the result is the lexicographically greatest name: "Alfa" and "Beta"
// give "Beta". Because it starts empty, an empty name never replaces a non-empty one, and no match
// leaves it empty.
QString ReglasDocumentos::NombreEn(const std::vector<LineaListaDisenos>& lista, const ClaveDiseno& clave) {
    QString nombre;
    for (const LineaListaDisenos& l : lista)
        if (l.Genero == clave.Genero && l.Documento == clave.Documento && l.Formato == clave.Formato)
            nombre = std::max(nombre, l.Denominacion);
    return nombre;
}

// The fixed key the shipped declaration design is loaded over: genre Ventas, document Albaran,
// format 9.
ClaveDiseno ReglasDocumentos::ClaveDeclaracion() { return {QStringLiteral("Ventas"), QStringLiteral("Albaran"), 9}; }

QString ReglasDocumentos::FicheroDeclaracion() {
    return esquema::CarpetaDatosIniciales() + QStringLiteral("NuevaDeclaracion.for");
}

std::vector<LineaListaDisenos> ReglasDocumentos::Lista() const {
    try {
        return almacen_.Lista();
    } catch (const std::exception& e) {
        // An empty list must not pass for a company without designs: the command shows it.
        qCWarning(lcDisenos, "Lista de diseños: %s", e.what());
        throw;
    }
}

int ReglasDocumentos::PapelDiseno(const ClaveDiseno& clave) const {
    try {
        // A failure does not come back as -1: it is logged and rethrown. The -1 comes only from
        // IndicePapel finding no match for the stored text.
        return IndicePapel(almacen_.Papel(clave));
    } catch (const std::exception& e) {
        Registra("papel", clave, e);
        throw;
    }
}

bool ReglasDocumentos::Borra(const ClaveDiseno& clave) const {
    try {
        almacen_.Borra(clave);
        // Reached only when the store did not throw, so this method gives true whenever it
        // returns; a failure leaves by the rethrown exception. The same holds for PonNombre,
        // CambiaPapel and AseguraFila.
        return true;
    } catch (const std::exception& e) {
        Registra("borrado", clave, e);
        throw;
    }
}

bool ReglasDocumentos::PonNombre(const ClaveDiseno& clave, const QString& denominacion) const {
    try {
        almacen_.PonNombre(clave, denominacion);
        return true;
    } catch (const std::exception& e) {
        Registra("nombre", clave, e);
        throw;
    }
}

bool ReglasDocumentos::CambiaPapel(const ClaveDiseno& clave, const QString& papel) const {
    try {
        almacen_.CambiaPapel(clave, papel);
        return true;
    } catch (const std::exception& e) {
        Registra("cambio de papel", clave, e);
        throw;
    }
}

bool ReglasDocumentos::AseguraFila(const ClaveDiseno& clave) const {
    try {
        // The existence check comes first, so an existing design's rows are left as they are and
        // only a missing one gets its row.
        if (!almacen_.Existe(clave)) almacen_.AseguraFila(clave);
        return true;
    } catch (const std::exception& e) {
        Registra("fila del diseño", clave, e);
        throw;
    }
}

bool ReglasDocumentos::Exporta(const ClaveDiseno& clave, const QString& fichero) const {
    QString error;
    bool bien = false;
    try {
        // The store may report failure by returning false or by throwing; both end up in the same
        // message below, and the exception is not rethrown.
        bien = almacen_.Exporta(clave, fichero, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (bien) return true;
    // The reason can be empty when the store returned false without filling error.
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Exportando Diseño ...\n") + error);
    return false;
}

bool ReglasDocumentos::ImportaFichero(const ClaveDiseno& clave, const QString& fichero, int& filas,
                                      QStringList& omitidos) const {
    AlmacenDisenos::Importacion resultado;
    QString error;
    bool bien = false;
    try {
        bien = almacen_.Importa(clave, fichero, resultado, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // The row count is 0 on any failure, which is what lets CargaNuevaDeclaracion tell a failed or
    // empty load apart.
    filas = bien ? resultado.Filas : 0;
    if (!bien) {
        // The message is the heading, then the reason when there is one, then each record error
        // the store collected, one per line.
        QStringList texto{QStringLiteral("Error Importando Diseño ...")};
        if (!error.isEmpty()) texto << error;
        texto << resultado.Errores;
        core::mensaje(core::TipoMensaje::Error, texto.join(QLatin1Char('\n')));
        return false;
    }
    // omitidos is written only on success; on failure the caller's list is left untouched.
    omitidos = resultado.Errores;
    return true;
}

bool ReglasDocumentos::ClaveFichero(const QString& fichero, ClaveDiseno& clave) {
    ArchivoFormato::Lectura lectura;
    // Only the first record is looked at; a file with no records counts as unreadable.
    if (!ArchivoFormato::Lee(fichero, lectura) || lectura.Filas.empty()) return false;
    const FilaDiseno& f = lectura.Filas.front();
    if (f.Genero.trimmed().isEmpty() || f.Documento.trimmed().isEmpty()) return false;
    // Genre and document are trimmed; the format is taken as stored. On a false return clave is
    // left as it was.
    clave = {f.Genero.trimmed(), f.Documento.trimmed(), f.Formato};
    return true;
}

QString ReglasDocumentos::CarpetaImportacion() { return esquema::CarpetaDatosIniciales(); }

bool ReglasDocumentos::Importa(const ClaveDiseno& clave, const QString& fichero) const {
    int filas = 0;
    QStringList omitidos;
    // ImportaFichero has already shown any failure, so nothing more is said here.
    if (!ImportaFichero(clave, fichero, filas, omitidos)) return false;
    AvisaOmitidos(omitidos);
    return true;
}

bool ReglasDocumentos::CargaNuevaDeclaracion() const {
    int filas = 0;
    QStringList omitidos;
    // A successful import that loaded no rows also returns false, and in that case no message at
    // all is shown.
    if (!ImportaFichero(ClaveDeclaracion(), FicheroDeclaracion(), filas, omitidos) || filas == 0) return false;
    // The success notice comes before the list of left-out records.
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
    AvisaOmitidos(omitidos);
    return true;
}
