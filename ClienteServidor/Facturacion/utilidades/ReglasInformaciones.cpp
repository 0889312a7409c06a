/*
 * Builds the statements of the notes list and filter, turns typed day-and-month text into dates,
 * reads agent names, moves a note's text between the database and a temporary file, and sets up
 * the printed listing. A note's text always passes through the file: LeeNota writes the stored
 * bytes to it and reads them back, and GrabaNota writes the lines to it and stores the bytes read
 * back. Every note shares one file, so each read or write replaces its contents. PreparaListado
 * installs two callbacks on the report that read the agent's name and the note's text for each
 * printed row.
 */
#include "ClienteServidor/Facturacion/utilidades/ReglasInformaciones.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <map>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ReglasInformaciones {

namespace {

const QString kFicheroNotas = QStringLiteral("Informaciones.Txt");

// Adds one column to the report, bound to a field of the data source, with its title, width in
// characters and picture.
void Columna(IBQReportGet& l, FuenteDatos& f, const QString& campo, const QString& titulo, TTipoPicture picture,
             int ancho) {
    TGetCampoReport& c = l.GetCamposReport.Add();
    c.Titulo = titulo;
    c.ListaCampos = campo;
    c.ListaFuente = &f;
    c.Ancho = static_cast<quint16>(ancho);
    c.SetTipoPicture(picture);
}

// Drops every slash, then trims, so "15/03" and "1503" give the same text.
QString SinBarras(const QString& t) { return QString(t).remove(QLatin1Char('/')).trimmed(); }

// Gives an empty value instead of failing when the row has no such field.
fb::Value CampoFila(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->value() : fb::Value();
}

}  // namespace

SentenciaSQL SentenciaLista() {
    SentenciaSQL s;
    // Every number qualifies: the pages put their own limits, and reopen the statement without
    // its parameters, so the start is no parameter.
    s << QStringLiteral("select * from Informacion") << QStringLiteral(" where Fecha is not null")
      << QStringLiteral("   and Orden >= ''") << QStringLiteral(" Order By Orden, Primario");
    return s;
}

std::optional<SentenciaSQL> SentenciaFiltro(const Filtro& F, const QString& Periodo, QString* Error) {
    // Both limits are checked before any SQL is built, so a bad date produces no statement at all.
    const QDate desde = FechaNota(F.FechaD, Periodo);
    const QDate hasta = FechaNota(F.FechaH, Periodo);
    if (!desde.isValid() || !hasta.isValid()) {
        if (Error) *Error = QStringLiteral("Fecha No Valida ...");
        return std::nullopt;
    }
    SentenciaSQL s;
    s << QStringLiteral("select * from Informacion") << QStringLiteral(" where Fecha is not null")
      << QStringLiteral("   and Orden >= :InOrdenD") << QStringLiteral("   and Orden <= :InOrdenH")
      << QStringLiteral("   and Fecha >= :InFechaD") << QStringLiteral("   and Fecha <= :InFechaH");
    // The number limits are trimmed but otherwise passed as typed; they are compared as text.
    s.Parametro(QStringLiteral("InOrdenD"), fb::Value(F.OrdenD.trimmed()));
    s.Parametro(QStringLiteral("InOrdenH"), fb::Value(F.OrdenH.trimmed()));
    s.Parametro(QStringLiteral("InFechaD"), fb::Value(desde));
    s.Parametro(QStringLiteral("InFechaH"), fb::Value(hasta));
    // The agent condition is added only when a code was typed, so an empty code leaves every agent
    // in.
    if (!F.Comercial.trimmed().isEmpty()) {
        s << QStringLiteral("   and Comercial = :InComercial");
        s.Parametro(QStringLiteral("InComercial"), fb::Value(qint64(TIBFunciones::TextoToEntero(F.Comercial))));
    }
    // The ordering goes last, after the optional agent condition, so the clause stays valid SQL.
    s << QStringLiteral(" Order By Orden, Primario");
    return s;
}

QDate FechaNota(const QString& FechaOrden, const QString& Periodo) {
    const QString t = SinBarras(FechaOrden);
    // Only four digits are accepted once slashes are gone: "15/03" becomes "1503", and "153" or
    // "15a3" give an invalid date.
    if (t.size() != 4 || !TIBFunciones::EsNumero(t)) return {};
    const int ano = TIBFunciones::TextoToEntero(Periodo.trimmed());
    // A period that does not read as a positive number gives no year, so no date.
    if (ano <= 0) return {};
    // The first two digits are the day and the last two the month, in the period's year: "1503"
    // gives day 15, month 3. "3102" asks for day 31 of month 2, and QDate marks that invalid.
    return QDate(ano, TIBFunciones::TextoToEntero(t.mid(2, 2)), TIBFunciones::TextoToEntero(t.left(2)));
}

// Slashes go and the first four digits stay, so a "dd/mm/yy" text gives "ddmm".
QString DiaMes(const QString& Fecha) { return SinBarras(Fecha).left(4); }

bool SoloSerie(const QString& Orden) {
    const QString t = Orden.trimmed();
    // Reads characters 2 to 6, the digits after the series letter: "A00000" reads 0 and is series
    // only, while "A00012" reads 12 and is not.
    return !t.isEmpty() && TIBFunciones::TextoToReal(t.mid(1, 5)) == 0;
}

QString SiguienteOrden(const QString& Ultimo) { return TIBFunciones::SiguienteDocumento(Ultimo); }

fb::Value NuevaClave(TDMProcesosConta& Procesos) {
    // The procedure runs in the processes module's own transaction, committed once its output has
    // been read, so the key holds whatever else is later rolled back.
    fb::TransactionGuard tr(Procesos.TrProcesosConta);
    Procesos.SPNuevoTesoreria.ExecProc();
    const fb::Value clave = Procesos.SPNuevoTesoreria.Salida(QStringLiteral("COD"));
    tr.commit();
    return clave;
}

std::optional<QString> NombreComercial(fb::Attachment& Db, qint64 Codigo) {
    // Read only: the transaction is rolled back after the single row is read.
    fb::TransactionGuard lectura(Db);
    fb::Statement s(&Db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion from Representantes"),
                         QStringLiteral(" where CodigoRepresentantes = :InCodigoRepre")});
    s.param(QStringLiteral("InCodigoRepre")).setInteger(Codigo);
    s.execQuery();
    std::optional<QString> nombre;
    // Only the first row counts; no row leaves the result empty, which callers take as no such
    // agent.
    if (!s.eof()) nombre = s.field(0).asString().trimmed();
    s.close();
    lectura.rollback();
    return nombre;
}

QString FicheroNotas() {
    const QString carpeta = TIBFunciones::TemporalDalmuro();
    // The folder is created when missing, so the first write does not fail on a missing path.
    QDir().mkpath(carpeta);
    return QDir(carpeta).filePath(kFicheroNotas);
}

QByteArray BytesNota(const QStringList& Lineas) {
    // Each line ends with a line feed, the last one too: {"a","b"} gives "a\nb\n". No lines give
    // no bytes at all, not a lone line feed.
    return Lineas.isEmpty() ? QByteArray() : (Lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QStringList LineasNota(const QByteArray& Bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(Bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1, so older texts still load.
    if (utf8.hasError()) texto = QString::fromLatin1(Bytes);
    // CR LF and lone CR both become LF, so "a\r\nb\r" splits like "a\nb\n".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.isEmpty()) return {};
    // A final line break closes the last line; it opens no empty one.
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    return texto.split(QLatin1Char('\n'));
}

namespace {

void EscribeFichero(const QString& fichero, const QByteArray& bytes) {
    // QSaveFile writes to a side file and replaces the target only on commit, so a failed write
    // leaves the previous contents in place.
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("No se pudo escribir %1: %2").arg(fichero, f.errorString()).toStdString());
}

QByteArray LeeFichero(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se pudo leer %1: %2").arg(fichero, f.errorString()).toStdString());
    return f.readAll();
}

}  // namespace

QStringList LeeNota(fb::Attachment& Db, const fb::Value& Primario) {
    QByteArray bytes;
    {
        fb::TransactionGuard lectura(Db);
        fb::Statement s(&Db, &lectura.transaction());
        s.setSql(QStringList{QStringLiteral("select Observaciones from Informacion"),
                             QStringLiteral(" where Primario = :InPrimario")});
        s.param(QStringLiteral("InPrimario")).setValue(Primario);
        s.execQuery();
        // No such row leaves the bytes empty, which writes an empty file and gives no lines.
        if (!s.eof()) bytes = s.field(0).asBytes();
        s.close();
        lectura.rollback();
    }
    const QString fichero = FicheroNotas();
    // The note is written to the file and read back before it is decoded, so the file always holds
    // the last note read.
    EscribeFichero(fichero, bytes);
    return LineasNota(LeeFichero(fichero));
}

void GrabaNota(fb::Attachment& Db, const fb::Value& Primario, const QStringList& Lineas) {
    const QString fichero = FicheroNotas();
    // The file is written and read back before the database is touched, so a file error throws
    // with the row unchanged.
    EscribeFichero(fichero, BytesNota(Lineas));
    const QByteArray bytes = LeeFichero(fichero);
    // The update is committed only after it has run.
    fb::TransactionGuard escritura(Db);
    fb::Statement s(&Db, &escritura.transaction());
    s.setSql(QStringList{QStringLiteral("update Informacion"),
                         QStringLiteral("   set Observaciones = :InObservaciones"),
                         QStringLiteral(" where Primario = :InPrimario")});
    s.param(QStringLiteral("InObservaciones")).setBytes(bytes);
    s.param(QStringLiteral("InPrimario")).setValue(Primario);
    s.execQuery();
    s.close();
    escritura.commit();
}

void PreparaListado(IBQReportGet& Listado, FuenteDatos& Fuente, fb::Attachment& Db,
                    const std::optional<Filtro>& Condiciones) {
    Listado.DataSource = &Fuente;
    Listado.TituloListado = QStringLiteral("LISTADO INFORMACIONES");
    // Old conditions are cleared first so an unfiltered run prints none left over from an earlier
    // filtered one.
    Listado.CondicionesA.clear();
    Listado.CondicionesB.clear();
    if (Condiciones) {
        Listado.CondicionesA = QStringList{QStringLiteral("Orden: "), Condiciones->OrdenD, Condiciones->OrdenH,
                                           QStringLiteral("Fecha: "), Condiciones->FechaD, Condiciones->FechaH};
        Listado.CondicionesB = QStringList{QStringLiteral("Comercial: "), Condiciones->TextoComercial};
    }
    // Columns are cleared before being added, so preparing the same report twice does not double
    // them.
    Listado.GetCamposReport.Clear();
    // Six characters of a number need a seventh in proportional print, or its last digit is cut.
    Columna(Listado, Fuente, QStringLiteral("Orden"), QStringLiteral("Orden"), tpSinPicture, 7);
    Columna(Listado, Fuente, QStringLiteral("Fecha"), QStringLiteral("Fecha"), tpDate, 8);
    Columna(Listado, Fuente, QStringLiteral("Comercial"), QStringLiteral("Comercial"), tpSinPicture, 20);
    Columna(Listado, Fuente, QStringLiteral("Nombre"), QStringLiteral("Nombre"), tpSinPicture, 25);
    Columna(Listado, Fuente, QStringLiteral("Telefono"), QStringLiteral("Telefono"), tpSinPicture, 10);
    Columna(Listado, Fuente, QStringLiteral("Movil"), QStringLiteral("Movil"), tpSinPicture, 10);
    Columna(Listado, Fuente, QStringLiteral("Fax"), QStringLiteral("Fax"), tpSinPicture, 10);
    Columna(Listado, Fuente, QStringLiteral("EMail"), QStringLiteral("Email"), tpSinPicture, 30);
    Listado.OrientacionPapel = opPortrait;
    Listado.TamanoLetra = 7;

    // The agents' names, read once each for the run.
    auto nombres = std::make_shared<std::map<qint64, QString>>();
    fb::Attachment* db = &Db;
    FuenteDatos* fuente = &Fuente;
    // The callbacks keep raw pointers, so the database and the data source have to outlive the
    // report's run.
    Listado.AlPintarCadaCampo = [nombres, db, fuente](QObject*, const QString& Titulo, QString& Valor) {
        // Only the "Comercial" column, in any case, is rewritten; its agent code is replaced by
        // the agent's name.
        if (Titulo.compare(QLatin1String("Comercial"), Qt::CaseInsensitive) != 0 || !fuente->dataSet()) return;
        const qint64 codigo = CampoFila(*fuente->dataSet(), "Comercial").asInt64();
        auto i = nombres->find(codigo);
        if (i == nombres->end()) i = nombres->emplace(codigo, NombreComercial(*db, codigo).value_or(QString())).first;
        Valor = i->second;
    };
    // After each printed row, the address, the town and every line of the note follow as detail
    // lines. The note is read from the database row by row through the shared file.
    Listado.DespuesPintarLinea = [db, fuente](QObject* Sender) {
        auto* l = static_cast<IBQReportGet*>(Sender);
        const fb::DataSet* d = fuente->dataSet();
        if (!d) return;
        l->AnadeLineaDetalle(CampoFila(*d, "Direccion").asString().trimmed());
        l->AnadeLineaDetalle(CampoFila(*d, "Poblacion").asString().trimmed());
        for (const QString& linea : LeeNota(*db, CampoFila(*d, "Primario"))) l->AnadeLineaDetalle(linea);
    };
}

}  // namespace ReglasInformaciones
