/*
 * Stores and reads printed-document designs in the DisenosDocumentos table. A design is the set of
 * rows that share one Genero, Formato and Documento key. Each database method opens its own
 * TransactionGuard and commits only after all its statements have run. Writing a design deletes
 * the whole key first, then inserts every row with a fresh Primario from PrNuevoDisenosDocumentos
 * through InsertaFila. Importa reads the whole file before touching the table and puts each row in
 * a savepoint, so refused rows are listed while the rest are kept. Exporta and Importa report
 * failures as false plus a message instead of letting fb::Error escape.
 */
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"

#include <cmath>

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Parameter names shared by every statement that filters on the design key. PonClave fills all
// three of them.
const QString kInGenero = QStringLiteral("InGenero");
const QString kInFormato = QStringLiteral("InFormato");
const QString kInDocumento = QStringLiteral("InDocumento");

// The key filter, appended after the From clause, so that Lee, Existe, AseguraFila and BorraClave
// all address the same rows.
const QString kClave =
    QStringLiteral("Where Genero = :InGenero and Formato = :InFormato and Documento = :InDocumento");
// Ties (items and boxes all sit at line 0, column 0) come back in the order they were stored.
const QString kOrden = QStringLiteral("Order By Linea, Columna, Primario");

// One list serves both the select in Lee and the insert in InsertaFila, so the insert's values
// clause must follow this exact order.
const QString kColumnas = QStringLiteral(
    "Primario, Genero, Formato, Documento, Parte, Objeto, TablaFuente, Texto, Linea, Columna, Ancho, "
    "NombreCampo, Decimales, FontName, FontSize, FontStyle, EpsonAncho, EpsonEstilo, TipoPicture, Grafico, "
    "Arriba, Izquierda, Abajo, Derecha, CuadroEstilo, CuadroLapiz, CuadroSombra, CuadroColor, Justificado, "
    "Color, Denominacion, CambiaIva");

// Formato is bound as an integer, and Genero and Documento as strings.
void PonClave(fb::Statement& s, const ClaveDiseno& clave) {
    s.param(kInGenero).setString(clave.Genero);
    s.param(kInFormato).setInteger(clave.Formato);
    s.param(kInDocumento).setString(clave.Documento);
}

// Each of these reads one named column of the statement's current row.
QString Texto(const fb::Statement& s, const char* columna) { return s.field(QLatin1String(columna)).asString(); }
qint32 Entero(const fb::Statement& s, const char* columna) { return s.field(QLatin1String(columna)).asInteger(); }

FilaDiseno LeeFila(const fb::Statement& s) {
    FilaDiseno f;
    // Primario comes back as a double and is rounded to the nearest integer. For example, 41.9999
    // becomes 42.
    f.Primario = std::llround(s.field(QStringLiteral("Primario")).asDouble());
    f.Genero = Texto(s, "Genero");
    f.Formato = Entero(s, "Formato");
    f.Documento = Texto(s, "Documento");
    f.Parte = Texto(s, "Parte");
    f.Objeto = Texto(s, "Objeto");
    f.TablaFuente = Texto(s, "TablaFuente");
    f.Texto = Texto(s, "Texto");
    f.Linea = Entero(s, "Linea");
    f.Columna = Entero(s, "Columna");
    f.Ancho = Entero(s, "Ancho");
    f.NombreCampo = Texto(s, "NombreCampo");
    f.Decimales = Texto(s, "Decimales");
    f.FontName = Texto(s, "FontName");
    f.FontSize = Entero(s, "FontSize");
    f.FontStyle = Texto(s, "FontStyle");
    f.EpsonAncho = Texto(s, "EpsonAncho");
    f.EpsonEstilo = Texto(s, "EpsonEstilo");
    f.TipoPicture = Texto(s, "TipoPicture");
    f.Grafico = Texto(s, "Grafico");
    f.Arriba = Entero(s, "Arriba");
    f.Izquierda = Entero(s, "Izquierda");
    f.Abajo = Entero(s, "Abajo");
    f.Derecha = Entero(s, "Derecha");
    f.CuadroEstilo = Texto(s, "CuadroEstilo");
    f.CuadroLapiz = Entero(s, "CuadroLapiz");
    f.CuadroSombra = Entero(s, "CuadroSombra");
    f.CuadroColor = Texto(s, "CuadroColor");
    f.Justificado = Texto(s, "Justificado");
    f.Color = Texto(s, "Color");
    f.Denominacion = Texto(s, "Denominacion");
    f.CambiaIva = Texto(s, "CambiaIva");
    return f;
}

// The columns the designer never writes stay null rather than empty.
void TextoONulo(fb::Statement& s, const char* parametro, const QString& valor) {
    // QString::isEmpty is true for both null and empty strings, so both become SQL NULL. Any other
    // text, even blanks, is stored as given.
    fb::Param& p = s.param(QLatin1String(parametro));
    if (valor.isEmpty())
        p.setNull();
    else
        p.setString(valor);
}

// Inserts a row under the key with the given Primario.
class InsertaFila {
public:
    // Both statements are bound once to the caller's connection and transaction, and are reused
    // for every row inserted through this object.
    InsertaFila(fb::Attachment& db, fb::Transaction& tr) : nuevo_(&db, &tr), inserta_(&db, &tr) {
        nuevo_.setSql(QStringLiteral("execute procedure PrNuevoDisenosDocumentos"));
        inserta_.setSql(QStringList{
            QStringLiteral("insert into DisenosDocumentos( ") + kColumnas + QStringLiteral(" )"),
            QStringLiteral("values( :InPrimario, :InGenero, :InFormato, :InDocumento, :InParte, :InObjeto, "
                           ":InTablaFuente, :InTexto, :InLinea, :InColumna, :InAncho, :InNombreCampo, "
                           ":InDecimales, :InFontName, :InFontSize, :InFontStyle, :InEpsonAncho, :InEpsonEstilo, "
                           ":InTipoPicture, :InGrafico, :InArriba, :InIzquierda, :InAbajo, :InDerecha, "
                           ":InCuadroEstilo, :InCuadroLapiz, :InCuadroSombra, :InCuadroColor, :InJustificado, "
                           ":InColor, :InDenominacion, :InCambiaIva )")});
    }

    // A fresh key from the procedure, in the caller's transaction.
    fb::Value NuevoPrimario() {
        // Each call runs the procedure again, so every row gets its own key. The statement is
        // closed right after the value is read.
        nuevo_.execQuery();
        const fb::Value cod = nuevo_.field(QStringLiteral("Cod"));
        nuevo_.close();
        return cod;
    }

    void Inserta(const fb::Value& primario, const ClaveDiseno& clave, const FilaDiseno& f) {
        fb::Statement& s = inserta_;
        // The key is assigned as the procedure's value, with no conversion here.
        s.param(QStringLiteral("InPrimario")) = primario;
        // The key always comes from clave, so the Genero, Formato and Documento held in f are
        // never stored.
        PonClave(s, clave);
        auto texto = [&s](const char* p, const QString& v) { s.param(QLatin1String(p)).setString(v); };
        auto entero = [&s](const char* p, qint32 v) { s.param(QLatin1String(p)).setInteger(v); };
        texto("InParte", f.Parte);
        texto("InObjeto", f.Objeto);
        texto("InTablaFuente", f.TablaFuente);
        texto("InTexto", f.Texto);
        entero("InLinea", f.Linea);
        entero("InColumna", f.Columna);
        entero("InAncho", f.Ancho);
        texto("InNombreCampo", f.NombreCampo);
        // Decimales, Grafico, CuadroColor, Denominacion and CambiaIva go through TextoONulo and
        // become NULL when empty. The other texts are stored as empty strings.
        TextoONulo(s, "InDecimales", f.Decimales);
        texto("InFontName", f.FontName);
        entero("InFontSize", f.FontSize);
        texto("InFontStyle", f.FontStyle);
        texto("InEpsonAncho", f.EpsonAncho);
        texto("InEpsonEstilo", f.EpsonEstilo);
        texto("InTipoPicture", f.TipoPicture);
        TextoONulo(s, "InGrafico", f.Grafico);
        entero("InArriba", f.Arriba);
        entero("InIzquierda", f.Izquierda);
        entero("InAbajo", f.Abajo);
        entero("InDerecha", f.Derecha);
        texto("InCuadroEstilo", f.CuadroEstilo);
        entero("InCuadroLapiz", f.CuadroLapiz);
        entero("InCuadroSombra", f.CuadroSombra);
        TextoONulo(s, "InCuadroColor", f.CuadroColor);
        texto("InJustificado", f.Justificado);
        texto("InColor", f.Color);
        TextoONulo(s, "InDenominacion", f.Denominacion);
        TextoONulo(s, "InCambiaIva", f.CambiaIva);
        // All 32 parameters, one per column in kColumnas, are set before each run.
        s.execQuery();
    }

private:
    fb::Statement nuevo_;
    fb::Statement inserta_;
};

// Runs a statement without parameters in the given transaction, such as the rollback to a
// savepoint in Importa.
void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

// Deletes every row of the key, whatever its Parte or Objeto.
void BorraClave(fb::Attachment& db, fb::Transaction& tr, const ClaveDiseno& clave) {
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("delete From DisenosDocumentos"), kClave});
    PonClave(s, clave);
    s.execQuery();
}

// For example, Genero "V", Documento "FAC" and Formato 21 give "V FAC 21" for the log lines.
QString DescribeClave(const ClaveDiseno& c) {
    return QStringLiteral("%1 %2 %3").arg(c.Genero, c.Documento).arg(c.Formato);
}

}  // namespace

AlmacenDisenos::AlmacenDisenos(fb::Attachment& db) : db_(db) {}

// Rows come ordered by Linea, then Columna, then Primario. A key with no rows gives an empty
// vector.
std::vector<FilaDiseno> AlmacenDisenos::Lee(const ClaveDiseno& clave) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    s.setSql(QStringList{QStringLiteral("Select ") + kColumnas, QStringLiteral("From DisenosDocumentos"), kClave,
                         kOrden});
    PonClave(s, clave);
    std::vector<FilaDiseno> filas;
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back(LeeFila(s));
    s.close();
    tr.commit();
    return filas;
}

std::vector<FilaDiseno> AlmacenDisenos::LeeItems(const ClaveDiseno& clave) const {
    std::vector<FilaDiseno> items;
    // Keeps only the rows whose EsItem is true, in the order Lee returned them.
    for (FilaDiseno& f : Lee(clave))
        if (f.EsItem()) items.push_back(std::move(f));
    return items;
}

void AlmacenDisenos::Graba(const ClaveDiseno& clave, const std::vector<FilaDiseno>& filas) const {
    fb::TransactionGuard tr(db_);
    // The delete and the inserts share one transaction, and commit is reached only after every row
    // is inserted. An empty filas leaves the key with no rows at all.
    BorraClave(db_, tr, clave);
    InsertaFila inserta(db_, tr);
    // A fresh Primario is drawn for each row, so the Primario held in filas is never stored.
    for (const FilaDiseno& f : filas) inserta.Inserta(inserta.NuevoPrimario(), clave, f);
    tr.commit();
}

std::vector<LineaListaDisenos> AlmacenDisenos::Lista() const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    // Two groupings, joined by UNION: the PapelImpresora rows of each design, and the rows without
    // an Objeto. UNION drops duplicate lines, and the result is sorted by Genero, Documento,
    // Formato and Texto. A design with several Texto values therefore appears once per value.
    s.setSql(QStringList{QStringLiteral("Select Genero, Documento, Formato, Texto,"),
                         QStringLiteral("       Max( Denominacion ) as Denominacion from DisenosDocumentos"),
                         QStringLiteral("where Objeto = 'PapelImpresora'"),
                         QStringLiteral("group by Genero, Documento, Formato, Texto"), QStringLiteral("UNION"),
                         QStringLiteral("Select Genero, Documento, Formato, Texto,"),
                         QStringLiteral("       Max( Denominacion ) as Denominacion from DisenosDocumentos"),
                         QStringLiteral("where coalesce(Objeto,'' ) = '' "),
                         QStringLiteral("group by Genero, Documento, Formato, Texto"),
                         QStringLiteral("order By 1,2,3,4")});
    std::vector<LineaListaDisenos> lineas;
    for (s.execQuery(); !s.eof(); s.next()) {
        LineaListaDisenos l;
        l.Genero = Texto(s, "Genero");
        l.Documento = Texto(s, "Documento");
        l.Formato = Entero(s, "Formato");
        l.Texto = Texto(s, "Texto");
        l.Denominacion = Texto(s, "Denominacion");
        lineas.push_back(l);
    }
    s.close();
    tr.commit();
    return lineas;
}

QString AlmacenDisenos::Papel(const ClaveDiseno& clave) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    s.setSql(QStringList{QStringLiteral("Select * From DisenosDocumentos"), QStringLiteral("where Genero = :InGenero "),
                         QStringLiteral("  and Formato = :InFormato "), QStringLiteral("  and Documento = :InDocumento"),
                         QStringLiteral("  and Parte = :InParte and Objeto = :InObjeto"),
                         QStringLiteral("order By Linea, Columna")});
    PonClave(s, clave);
    s.param(QStringLiteral("InParte")).setString(QStringLiteral("Configuracion"));
    s.param(QStringLiteral("InObjeto")).setString(QStringLiteral("PapelImpresora"));
    s.execQuery();
    // Only the first Configuracion/PapelImpresora row, by Linea and Columna, is read. A design
    // without one gives an empty string.
    const QString papel = s.eof() ? QString() : Texto(s, "Texto");
    s.close();
    tr.commit();
    return papel;
}

bool AlmacenDisenos::Existe(const ClaveDiseno& clave) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    s.setSql(QStringList{QStringLiteral("select Primario From DisenosDocumentos"), kClave});
    PonClave(s, clave);
    s.execQuery();
    // True when any row holds the key, whatever its kind.
    const bool hay = !s.eof();
    s.close();
    tr.commit();
    return hay;
}

bool AlmacenDisenos::ExisteDocumento(const QString& genero, const QString& documento) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    // Formato is not part of the filter: the result is true when any format of that Genero and
    // Documento has a row, and "first 1" stops at the first one.
    s.setSql(QStringList{QStringLiteral("select first 1 Primario From DisenosDocumentos"),
                         QStringLiteral("Where Genero = :InGenero and Documento = :InDocumento")});
    s.param(kInGenero).setString(genero);
    s.param(kInDocumento).setString(documento);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    tr.commit();
    return hay;
}

void AlmacenDisenos::Borra(const ClaveDiseno& clave) const {
    fb::TransactionGuard tr(db_);
    BorraClave(db_, tr, clave);
    tr.commit();
}

void AlmacenDisenos::PonNombre(const ClaveDiseno& clave, const QString& denominacion) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    s.setSql(QStringList{QStringLiteral("update DisenosDocumentos"),
                         QStringLiteral("   set Denominacion = :InDenominacion"),
                         QStringLiteral(" where Genero = :InGenero and Formato = :InFormato and Documento = :InDocumento")});
    PonClave(s, clave);
    // Every row of the key gets the same name. An empty name stores NULL.
    TextoONulo(s, "InDenominacion", denominacion);
    s.execQuery();
    tr.commit();
}

void AlmacenDisenos::CambiaPapel(const ClaveDiseno& clave, const QString& papel) const {
    fb::TransactionGuard tr(db_);
    fb::Statement s(&db_, &tr.transaction());
    // Changes Texto on every PapelImpresora row of the key, whatever its Parte, whereas Papel
    // reads only the row whose Parte is Configuracion.
    s.setSql(QStringList{QStringLiteral("update DisenosDocumentos"), QStringLiteral("set Texto = :InTexto"),
                         QStringLiteral("where Formato = :InFormato"), QStringLiteral("  and Genero = :InGenero"),
                         QStringLiteral("  and Documento = :InDocumento"), QStringLiteral("  and Objeto = :InObjeto")});
    PonClave(s, clave);
    s.param(QStringLiteral("InTexto")).setString(papel);
    s.param(QStringLiteral("InObjeto")).setString(QStringLiteral("PapelImpresora"));
    s.execQuery();
    tr.commit();
}

void AlmacenDisenos::AseguraFila(const ClaveDiseno& clave) const {
    fb::TransactionGuard tr(db_);
    fb::Statement busca(&db_, &tr.transaction());
    busca.setSql(QStringList{QStringLiteral("select Primario From DisenosDocumentos"), kClave});
    PonClave(busca, clave);
    busca.execQuery();
    const bool hay = !busca.eof();
    busca.close();
    // With no row for the key, a bare row holding only the key is added, keyed from the
    // GeDisenosDocumentos generator instead of the procedure InsertaFila uses. An existing design
    // is left untouched.
    if (!hay) {
        fb::Statement s(&db_, &tr.transaction());
        s.setSql(QStringList{
            QStringLiteral("insert into DisenosDocumentos( Primario, Genero, Formato, Documento )"),
            QStringLiteral("                       values( Gen_Id( GeDisenosDocumentos, 1 ), :InGenero, :InFormato, "
                           ":InDocumento )")});
        PonClave(s, clave);
        s.execQuery();
    }
    tr.commit();
}

bool AlmacenDisenos::Exporta(const ClaveDiseno& clave, const QString& fichero, QString* error) const {
    std::vector<FilaDiseno> filas;
    try {
        // Only fb::Error from the read is caught. On failure the reason is logged, copied into
        // error when one is given, and false is returned.
        filas = Lee(clave);
    } catch (const fb::Error& e) {
        qCWarning(lcEsquema) << "No se exporta el diseño" << DescribeClave(clave) << e.message();
        if (error) *error = e.message();
        return false;
    }
    QString motivo;
    // A write failure comes back as a reason string and is handled the same way as a read failure.
    if (!ArchivoFormato::Escribe(fichero, filas, &motivo)) {
        qCWarning(lcEsquema) << "No se exporta el diseño" << DescribeClave(clave) << motivo;
        if (error) *error = motivo;
        return false;
    }
    return true;
}

bool AlmacenDisenos::Importa(const ClaveDiseno& clave, const QString& fichero, Importacion& resultado,
                             QString* error) const {
    // Reset first, so the counts and messages never carry over from an earlier import.
    resultado = Importacion();
    // Every failure path logs the reason, fills error when asked, sets Filas to zero and returns
    // false. Zero is right here because nothing of the import has been committed at that point.
    auto falla = [&](const QString& motivo) {
        qCWarning(lcEsquema) << "No se importa" << fichero << "en el diseño" << DescribeClave(clave) << motivo;
        if (error) *error = motivo;
        resultado.Filas = 0;
        return false;
    };

    // The whole file first: the old design goes only once there is something to put in its place.
    ArchivoFormato::Lectura lectura;
    QString motivo;
    if (!ArchivoFormato::Lee(fichero, lectura, &motivo)) return falla(motivo);
    // Messages from reading the file stay in the result, even when the import then succeeds.
    resultado.Errores = lectura.Errores;
    if (lectura.Filas.empty())
        return falla(QStringLiteral("El fichero %1 no tiene ningún registro de diseño válido").arg(fichero));

    try {
        fb::TransactionGuard tr(db_);
        BorraClave(db_, tr, clave);
        InsertaFila inserta(db_, tr);
        // Prepared once, not per record: preparing them cost more than the inserts.
        fb::Statement marca(&db_, &tr.transaction());
        marca.setSql(QStringLiteral("savepoint RegistroFormato"));
        fb::Statement libera(&db_, &tr.transaction());
        libera.setSql(QStringLiteral("release savepoint RegistroFormato"));
        for (size_t i = 0; i < lectura.Filas.size(); ++i) {
            const FilaDiseno& f = lectura.Filas[i];
            // The key is taken before the savepoint is set, so rolling back to the savepoint does
            // not undo the procedure call.
            const fb::Value primario = inserta.NuevoPrimario();
            // A record the server refuses is left out alone; anything failing around it ends it all.
            marca.execQuery();
            try {
                inserta.Inserta(primario, clave, f);
            } catch (const fb::Error& e) {
                // Undoes only the refused insert; rows already stored stay in the transaction. For
                // example, with five records and the third refused, Filas ends at 4, and Errores
                // gains one line carrying that record's number in the file.
                Ejecuta(db_, tr, QStringLiteral("rollback to savepoint RegistroFormato"));
                resultado.Errores << QStringLiteral("Registro %1: %2").arg(lectura.Registros[i]).arg(e.message());
                qCWarning(lcEsquema) << "Registro de" << fichero << "no importado:" << resultado.Errores.constLast();
                continue;
            }
            // After a success the savepoint is released, and the same name is set again for the
            // next row.
            libera.execQuery();
            ++resultado.Filas;
        }
        // Nothing stored would leave the key empty: the old design stays instead.
        if (resultado.Filas == 0) {
            // The rollback also undoes the delete of the old rows.
            tr.rollback();
            return falla(QStringLiteral("El servidor no ha aceptado ningún registro de %1").arg(fichero));
        }
        tr.commit();
    } catch (const fb::Error& e) {
        // Any other database failure ends the import before commit, including the key draw and the
        // rollback to the savepoint.
        return falla(e.message());
    }
    return true;
}
