// Record text dumps: an invoice, the model orders, the treasury bills and the journal copied
// between databases through small text files.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/LecturaVolcados.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/VolcadosProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using volcados::Enlace;
using volcados::ExisteArticulo;
using volcados::ExisteCuenta;
using volcados::GrabaMaestro;
using volcados::Item;
using volcados::Linea;
using volcados::RecorreFichero;
using volcados::TablaVolcado;
using volcados::Valor;

// A dumped line has the form value#PREFIX_COLUMN|value#PREFIX_COLUMN…, so neither separator may
// occur inside a value.
const QChar SeparadorItems(QLatin1Char('|'));
const QChar SeparadorNombre(QLatin1Char('#'));

// ---- Writing

bool ValorTransportable(const QString& valor) {
    // A value holding a separator or a line break would be split in the wrong place when the file
    // is read back.
    return !valor.contains(SeparadorItems) && !valor.contains(SeparadorNombre) && !valor.contains(QLatin1Char('\n')) &&
           !valor.contains(QLatin1Char('\r'));
}

// Truncate removes an older, longer dump, so no stale lines remain at the end.
QFile::OpenMode ModoEscritura() { return QIODevice::WriteOnly | QIODevice::Truncate; }

// Opens the file, trying exactly once more when the first attempt fails.
void AbreFichero(QFile& f, QIODevice::OpenMode modo) {
    // The second open runs only when the first one fails.
    if (f.open(modo) || f.open(modo)) return;
    throw fb::Error(QStringLiteral("No se puede abrir el fichero ") + f.fileName());
}

// Selects every data field of each table under the alias PREFIX_FIELD, for example CV.Factura AS
// CV_Factura. The cola lines (from, where, order) are appended, and every parameter is bound as a
// string. It returns false and writes no file when any value cannot be transported; otherwise it
// writes one CRLF-ended Latin-1 line per row.
bool EscribeVolcado(TIBDataGet& sentencia, const std::vector<TablaVolcado>& tablas, const QStringList& cola,
                    const std::vector<std::pair<QString, QString>>& parametros, const QString& fichero) {
    QStringList select{QStringLiteral("Select ")};
    for (const TablaVolcado& t : tablas) {
        const QString p = QLatin1String(t.prefijo);
        for (const auto& c : t.conjunto->IBCamposGet) {
            if (c->CampoKind != fb::FieldKind::Data) continue;
            select << p + QLatin1Char('.') + c->NombreCampo + QStringLiteral(" AS ") + p + QLatin1Char('_') +
                          c->NombreCampo + QLatin1Char(',');
        }
    }
    // Removes the comma after the last column. This relies on at least one data field existing.
    select.last().chop(1);

    QStringList lineas;
    QStringList rechazos;
    sentencia.PreparaSQL();
    fb::Statement& s = sentencia.IBSQLInterno;
    {
        fb::TransactionGuard lectura(sentencia.TRSQLInterno);  // a read: rolled back on the way out
        s.setSql(select + cola);
        for (const auto& [nombre, valor] : parametros) s.param(nombre).setString(valor);
        s.execQuery();
        for (int fila = 1; !s.eof(); s.next(), ++fila) {
            QStringList items;
            for (int i = 0; i < s.fieldCount(); ++i) {
                const QString valor = s.field(i).asString();
                // The upper-cased alias is the name the reader splits into prefix and column, for
                // example CV_FACTURA.
                const QString alias = s.columns()[static_cast<size_t>(i)].alias.toUpper();
                if (!ValorTransportable(valor)) rechazos << QStringLiteral("fila %1, %2").arg(fila).arg(alias);
                items << valor + SeparadorNombre + alias;
            }
            lineas << FuncionesTexto::UneCadena(items, SeparadorItems);
        }
        // Closed inside the block, before the guard ends the read.
        s.close();
    }
    // The check comes after every row has been read, so the message lists every offending row and
    // column at once.
    if (!rechazos.isEmpty()) {
        // Written as is, those rows would come back split in the wrong places.
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha creado ") + QFileInfo(fichero).fileName() +
                          QStringLiteral(": hay valores con \"|\", \"#\" o saltos de línea\n") + rechazos.join('\n'));
        return false;
    }
    // Creates the dump folder when it does not exist yet.
    QDir().mkpath(QFileInfo(fichero).absolutePath());
    QFile f(fichero);
    AbreFichero(f, ModoEscritura());
    // toLatin1 turns characters outside Latin-1 into '?'. The reader decodes the file with
    // fromLatin1.
    for (const QString& l : lineas) f.write((l + QStringLiteral("\r\n")).toLatin1());
    f.close();
    return true;
}

// ---- Reading

// The declared field of that name, or null.
const TIBCampoGet* Campo(const TIBDataGet& d, const QString& nombre) {
    // Only data fields count, and the name matches in any case.
    for (const auto& c : d.IBCamposGet)
        if (c->CampoKind == fb::FieldKind::Data && c->NombreCampo.compare(nombre, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Splits a line into its items; empty with the reason in error when the line cannot be read
// whole: an item without exactly one "#", or a name that is no column of its table.
Linea LeeLinea(const QString& texto, const std::vector<TablaVolcado>& tablas, QString& error) {
    Linea linea;
    // An empty item, such as one left by a trailing '|', has no '#' and makes the whole line
    // unreadable.
    for (const QString& item : texto.split(SeparadorItems)) {
        const QStringList partes = item.split(SeparadorNombre);
        if (partes.size() != 2) {
            error = QStringLiteral("elemento ilegible \"") + item.left(40) + QLatin1Char('"');
            return {};
        }
        const QString nombre = partes[1].trimmed();
        const TablaVolcado* tabla = nullptr;
        // The first three characters must be a table's prefix plus '_', which assumes two-letter
        // prefixes. "CV_FACTURA" belongs to CV with column FACTURA. When several tables share a
        // prefix, the last one wins.
        for (const TablaVolcado& t : tablas)
            if (nombre.size() > 3 &&
                nombre.left(3).compare(QLatin1String(t.prefijo) + QLatin1Char('_'), Qt::CaseInsensitive) == 0)
                tabla = &t;
        if (!tabla || !Campo(*tabla->conjunto, nombre.mid(3))) {
            error = QStringLiteral("columna desconocida ") + nombre;
            return {};
        }
        // The value is kept exactly as written; trimming is left to the Enlace used when binding
        // it.
        linea.push_back({QLatin1String(tabla->prefijo), nombre.mid(3), partes[0]});
    }
    return linea;
}

}  // namespace

VolcadosProcesos::VolcadosProcesos(ModulosDatos& Aplicacion) : aplicacion_(Aplicacion) {}

namespace volcados {

// Returns the first item with that prefix and column. A missing column and an empty value both
// give an empty text.
QString Valor(const Linea& l, const char* prefijo, const QString& campo) {
    for (const Item& i : l)
        if (i.prefijo == QLatin1String(prefijo) && i.campo.compare(campo, Qt::CaseInsensitive) == 0) return i.valor;
    return {};
}

// Reads every line of the file, passing the readable ones on and counting the others.
void RecorreFichero(const QString& fichero, const std::vector<TablaVolcado>& tablas, VolcadosProcesos::TResultadoCarga& r,
                    const std::function<void(const Linea&, int)>& trata) {
    // The whole file is read at once. Lines split on '\n' with a trailing '\r' removed, so both
    // CRLF and LF files read.
    QFile f(fichero);
    AbreFichero(f, QIODevice::ReadOnly);
    const QStringList textos = QString::fromLatin1(f.readAll()).split(QStringLiteral("\n"));
    f.close();
    for (int n = 0; n < textos.size(); ++n) {
        QString texto = textos[n];
        if (texto.endsWith(QLatin1Char('\r'))) texto.chop(1);
        // Blank lines are neither counted nor reported. Line numbers still count them, so numbers
        // match the file.
        if (texto.isEmpty()) continue;
        ++r.Leidas;
        QString error;
        const Linea linea = LeeLinea(texto, tablas, error);
        if (linea.empty()) {
            ++r.Omitidas;
            r.Incidencias << QStringLiteral("Línea %1 omitida: %2").arg(n + 1).arg(error);
            continue;
        }
        // An invalid amount stops the whole walk, rethrown with its file line number. Other
        // exceptions from trata pass on unchanged.
        try {
            trata(linea, n + 1);
        } catch (const core::ImporteNoValido& e) {
            throw e.En(QStringLiteral("Línea %1").arg(n + 1));
        }
    }
}

// The column's type comes from the declared field, or is taken as String when the column is
// unknown. Names listed in e.enteros are always read as integers, whatever their declared type.
fb::Value ValorColumna(const TIBDataGet& d, const Item& i, const Enlace& e) {
    const QString valor = e.recorta ? i.valor.trimmed() : i.valor;
    const TIBCampoGet* c = Campo(d, i.campo);
    const fb::FieldType tipo = c ? c->TipoCampo : fb::FieldType::String;
    if (e.enteros.contains(i.campo, Qt::CaseInsensitive))
        return fb::Value(qint64(FuncionesTexto::TextoToEntero(valor)));
    switch (tipo) {
        case fb::FieldType::Float: {
            // TextoToReal reads "NaN", "inf" or "1e300" as 0: read that way, they are refused instead.
            bool numero = false;
            // A decimal comma is accepted for this check, so "1,5" reads as 1.5.
            const double escrito =
                QString(valor).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
            if (numero) core::CompruebaImporte(escrito, i.campo, QString());
            const double v = FuncionesTexto::TextoToReal(valor);
            // The value actually stored is checked as well.
            core::CompruebaImporte(v, i.campo, QString());
            // A negative decimales means no rounding.
            return fb::Value(e.decimales >= 0 ? FuncionesTexto::Redondea(v, e.decimales) : v);
        }
        case fb::FieldType::SmallInt:
        case fb::FieldType::Integer:
        case fb::FieldType::BigInt: return fb::Value(qint64(FuncionesTexto::TextoToEntero(valor)));
        case fb::FieldType::Date:
        case fb::FieldType::DateTime:
        case fb::FieldType::Time:
            // Written in the system's short form, which the server would read month first.
            if (valor.trimmed().isEmpty()) return fb::Value();
            return fb::Value(fb::Value::parseDateTime(valor.trimmed()));
        default: return fb::Value(valor);
    }
}

}  // namespace volcados

namespace {

void Asigna(fb::Statement& s, const TIBDataGet& d, const Item& i, const Enlace& e) {
    // Items without a matching parameter in the statement are skipped.
    if (s.hasParam(i.campo)) s.param(i.campo).setValue(volcados::ValorColumna(d, i, e));
}

// Nulls every parameter so that no value from the previous line carries over into the next insert.
void LimpiaParametros(fb::Statement& s) {
    for (int i = 0; i < s.paramCount(); ++i) s.paramAt(i).setNull();
}

void AsignaTabla(fb::Statement& s, const TIBDataGet& d, const Linea& l, const char* prefijo, const Enlace& e = {}) {
    for (const Item& i : l)
        if (i.prefijo == QLatin1String(prefijo)) Asigna(s, d, i, e);
}

// Runs the statement on its own transaction and commits; a failure rolls back and is passed on.
void EjecutaYConfirma(fb::Statement& s) {
    fb::TransactionGuard t(*s.transaction());
    s.execQuery();
    s.close();
    t.commit();
}

// Inside the caller's transaction when one is given (it then sees what that one wrote), else on a
// read of its own.
bool ExisteCodigo(const QStringList& lineas, const QString& parametro, const QString& codigo,
                  fb::Transaction* tr = nullptr) {
    // A match needs the returned text to equal the code exactly, not just a row to exist.
    fb::Attachment& db = DMFactu().DataFactu;
    std::optional<fb::TransactionGuard> propia;
    // The emplaced guard lives until the method returns, so the statement runs inside it.
    if (!tr) tr = &propia.emplace(db).transaction();  // a read: rolled back on the way out
    fb::Statement s(&db, tr);
    s.setSql(lineas);
    s.param(parametro).setString(codigo);
    s.execQuery();
    const bool existe = !s.eof() && s.field(0).asString() == codigo;
    s.close();
    return existe;
}

}  // namespace

namespace volcados {

bool ExisteCuenta(const QString& codigo, fb::Transaction* tr) {
    return ExisteCodigo({QStringLiteral("select CodigoCuentas from Cuentas"),
                         QStringLiteral(" where CodigoCuentas = :InCodigoCuentas")},
                        QStringLiteral("InCodigoCuentas"), codigo, tr);
}

bool ExisteArticulo(const QString& codigo, fb::Transaction* tr) {
    return ExisteCodigo({QStringLiteral("select CodigoArticulos from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")},
                        QStringLiteral("InCodigoArticulos"), codigo, tr);
}

// An account or article of the file: inserted when new; when it exists, overwritten with the
// file's values or, without Sobrescribe, left as it is. Inside the caller's transaction when one
// is given, else committed at once.
void GrabaMaestro(TIBDataGet& d, const Linea& l, const char* prefijo, const QString& clave, bool existe,
                  bool sobrescribe, const Enlace& e, fb::Transaction* tr) {
    // An existing record that is not to be overwritten is not touched at all.
    if (existe && !sobrescribe) return;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::Transaction propia(&db);
    fb::Statement s(&db, tr ? tr : &propia);
    s.setSql(existe ? d.modifySql : d.insertSql);
    LimpiaParametros(s);
    AsignaTabla(s, d, l, prefijo, e);
    // For an update, Old_<key> receives the file's key so the modify statement's where clause
    // finds the row.
    if (existe) s.param(QStringLiteral("Old_") + clave).setString(Valor(l, prefijo, clave));
    if (!tr) {
        EjecutaYConfirma(s);
        return;
    }
    s.execQuery();
    s.close();
}

}  // namespace volcados

namespace {

// A bill's or journal line's account, added with its name when it does not exist yet.
void AseguraCuenta(const QString& codigo, const QString& denominacion) {
    // A new account is created with only its code and the first 40 characters of its name, in a
    // transaction committed at once.
    if (ExisteCuenta(codigo)) return;
    fb::Attachment& db = DMFactu().DataFactu;
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringList{QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion )"),
                         QStringLiteral("             values( :InCodigoCuentas, :InDenominacion )")});
    s.param(QStringLiteral("InCodigoCuentas")).setString(codigo);
    s.param(QStringLiteral("InDenominacion")).setString(denominacion.left(40));
    EjecutaYConfirma(s);
}

}  // namespace

QString VolcadosProcesos::FicheroVolcado(const QString& Nombre) {
    // Every dump file lives in the temporary folder returned by TemporalDalmuro.
    return QDir(FuncionesFicheros::TemporalDalmuro()).filePath(Nombre);
}

// Runs the key procedure in its own committed transaction and returns its COD output. The key
// stays used even when the insert that takes it fails later.
double VolcadosProcesos::NuevaClave(const char* Procedimiento) {
    fb::TransactionGuard t(aplicacion_.DMFactu().DataFactu);
    TProcedimiento p(&t.transaction(), Procedimiento);
    p.ExecProc();
    const double clave = p.Salida(QStringLiteral("COD")).asDouble();
    t.commit();
    return clave;
}

void VolcadosProcesos::InformaCarga(const QString& Fichero, const TResultadoCarga& Resultado) {
    // When every line was read and written, the load stays silent.
    if (Resultado.Omitidas == 0 && Resultado.Fallidas == 0) return;
    core::mensaje(
        core::TipoMensaje::Aviso,
        QFileInfo(Fichero).fileName() +
            QStringLiteral(": %1 líneas omitidas, %2 no grabadas\n").arg(Resultado.Omitidas).arg(Resultado.Fallidas) +
            Resultado.Incidencias.join('\n'));
}

// ---- Writers

bool VolcadosProcesos::SacaUnaFactura(const QString& Factura) {
    TDMFactu& f = aplicacion_.DMFactu();
    // Writes one line per invoice line, together with its customer, header and article, for the
    // current period.
    return EscribeVolcado(
        f.FCabVentas, {{"CU", &f.FCuentas}, {"CV", &f.FCabVentas}, {"LV", &f.FLinVentas}, {"AR", &f.FArticulos}},
        {QStringLiteral("from Cuentas CU, CabVentas CV, LinVentas LV, Articulos AR"),
         QStringLiteral("where CV.Documento = LV.Documento"), QStringLiteral("  and CU.CodigoCuentas = CV.Cliente"),
         QStringLiteral("  and AR.CodigoArticulos = LV.Articulo"), QStringLiteral("  and CV.Factura = :InFactura"),
         QStringLiteral("  and CV.Periodo = :InPeriodo"), QStringLiteral("order by CV.Albaran, LV.Primario")},
        {{QStringLiteral("InFactura"), Factura}, {QStringLiteral("InPeriodo"), TAp().Periodo}},
        FicheroVolcado(QStringLiteral("UnaFactura.Txt")));
}

bool VolcadosProcesos::SacaModelos() {
    TDMFactu& f = aplicacion_.DMFactu();
    TDMPedidos& p = aplicacion_.DMPedidos();
    // Dumps every model order line whose Modelo is not empty. A line is joined to each article
    // matching any of its four codes, so it can appear more than once.
    return EscribeVolcado(
        p.FCabPedidosVentas,
        {{"CU", &f.FCuentas}, {"CV", &p.FCabPedidosVentas}, {"LV", &p.FLinPedidosVentas}, {"AR", &f.FArticulos}},
        {QStringLiteral("from Cuentas CU, CabPedidosVentas CV, LinPedidosVentas LV, Articulos AR"),
         QStringLiteral("where CV.Documento = LV.Documento"), QStringLiteral("  and CU.CodigoCuentas = CV.Cliente"),
         QStringLiteral("  and ( AR.CodigoArticulos = TrimM(LV.Articulo) or "),
         QStringLiteral("        AR.CodigoArticulos = TrimM(LV.Partida) or "),
         QStringLiteral("        AR.CodigoArticulos = TrimM(LV.Producto) or "),
         QStringLiteral("        AR.CodigoArticulos = TrimM(LV.Epigrafe) ) "),
         QStringLiteral("  and CV.Modelo <> TrimM( '' )"), QStringLiteral("order by CV.Modelo, LV.Primario")},
        {}, FicheroVolcado(QStringLiteral("UnModelo.Txt")));
}

// Dumps the whole treasury table, under the prefix TE.
bool VolcadosProcesos::SacaTesoreria() {
    TIBDataGet& t = aplicacion_.DMTeso().FTesoreria;
    return EscribeVolcado(t, {{"TE", &t}}, {QStringLiteral("from Tesoreria TE")}, {},
                          FicheroVolcado(QStringLiteral("Tesoreria.Txt")));
}

// Dumps the whole journal, under the prefix AP.
bool VolcadosProcesos::SacaApuntes() {
    TIBDataGet& a = aplicacion_.DMConta().FApuntes;
    return EscribeVolcado(a, {{"AP", &a}}, {QStringLiteral("from Apuntes AP")}, {},
                          FicheroVolcado(QStringLiteral("Apuntes.Txt")));
}

// ---- Readers

VolcadosProcesos::TResultadoCarga VolcadosProcesos::CargaModelos() {
    TDMFactu& f = aplicacion_.DMFactu();
    TDMPedidos& p = aplicacion_.DMPedidos();
    const QString fichero = FicheroVolcado(QStringLiteral("UnModelo.Txt"));
    TResultadoCarga r;
    // These persist across the lambda calls. A new header is inserted each time the first six
    // characters of Modelo change, which depends on the file keeping a model's lines together, as
    // SacaModelos orders them.
    QString anterior;
    bool primera = true;
    double cabecera = 0;
    // Both statements share this transaction, but each execution commits through EjecutaYConfirma.
    fb::Transaction tr(&f.DataFactu);
    fb::Statement cab(&f.DataFactu, &tr);
    fb::Statement lin(&f.DataFactu, &tr);
    cab.setSql(p.FCabPedidosVentas.insertSql);
    lin.setSql(p.FLinPedidosVentas.insertSql);
    RecorreFichero(
        fichero,
        {{"CU", &f.FCuentas}, {"CV", &p.FCabPedidosVentas}, {"LV", &p.FLinPedidosVentas}, {"AR", &f.FArticulos}}, r,
        [&](const Linea& l, int n) {
            // Only six characters are compared, so two models sharing their first six characters
            // load under one header.
            const QString clave = Valor(l, "CV", QStringLiteral("Modelo")).left(6);
            if (primera || clave != anterior) {
                primera = false;
                anterior = clave;
                // Existing accounts and articles keep their own values: a model only brings new ones.
                f.CuentaBusqueda = Valor(l, "CU", QStringLiteral("CodigoCuentas"));
                GrabaMaestro(f.FCuentas, l, "CU", QStringLiteral("CodigoCuentas"), ExisteCuenta(f.CuentaBusqueda),
                             false);
                LimpiaParametros(cab);
                AsignaTabla(cab, p.FCabPedidosVentas, l, "CV");
                // Each model header gets a fresh Documento key.
                cabecera = NuevaClave("PRNUEVACABPEDIDOSVENTAS");
                cab.param(QStringLiteral("Documento")).setDouble(cabecera);
                // A failed header insert is not caught here, so it ends the whole load. Failures
                // on the lines are counted instead.
                EjecutaYConfirma(cab);
            }
            f.CodigoBusqueda = Valor(l, "AR", QStringLiteral("CodigoArticulos"));
            GrabaMaestro(f.FArticulos, l, "AR", QStringLiteral("CodigoArticulos"), ExisteArticulo(f.CodigoBusqueda),
                         false);
            const QString producto = Valor(l, "AR", QStringLiteral("Producto"));
            try {
                LimpiaParametros(lin);
                Enlace recorta;
                recorta.recorta = true;
                Linea linea = l;
                // A blank TipoIva on a line is stored as 0, not as an empty value.
                for (Item& i : linea)
                    if (i.prefijo == QLatin1String("LV") &&
                        i.campo.compare(QLatin1String("TipoIva"), Qt::CaseInsensitive) == 0 &&
                        i.valor.trimmed().isEmpty())
                        i.valor = QStringLiteral("0");
                AsignaTabla(lin, p.FLinPedidosVentas, linea, "LV", recorta);
                // A blank Articulo or Producto is bound as null rather than as an empty text.
                for (const char* campo : {"Articulo", "Producto"})
                    if (Valor(l, "LV", QLatin1String(campo)).trimmed().isEmpty() && lin.hasParam(QLatin1String(campo)))
                        lin.param(QLatin1String(campo)).setNull();
                // Each line gets a new Primario key and is linked to the latest header through
                // Documento.
                lin.param(QStringLiteral("Primario")).setDouble(NuevaClave("PRNUEVALINPEDIDOSVENTAS"));
                lin.param(QStringLiteral("Documento")).setDouble(cabecera);
                EjecutaYConfirma(lin);
            } catch (const fb::Error& e) {
                // Only database errors are counted here. An invalid amount escapes to
                // RecorreFichero and stops the load.
                ++r.Fallidas;
                // The article and product codes, at most 41 characters, identify the failed line
                // in both the report and the message.
                const QString codigos = (f.CodigoBusqueda + QLatin1Char(' ') + producto).left(41);
                r.Incidencias << QStringLiteral("Línea %1 no grabada (%2): %3").arg(n).arg(codigos, e.message());
                core::mensaje(core::TipoMensaje::Informacion, codigos);
            }
        });
    InformaCarga(fichero, r);
    return r;
}

VolcadosProcesos::TResultadoCarga VolcadosProcesos::CargaTesoreria() {
    TIBDataGet& te = aplicacion_.DMTeso().FTesoreria;
    fb::Attachment& db = aplicacion_.DMFactu().DataFactu;
    const QString fichero = FicheroVolcado(QStringLiteral("Tesoreria.Txt"));
    TResultadoCarga r;
    fb::Transaction tr(&db);
    fb::Statement ins(&db, &tr);
    ins.setSql(te.insertSql);
    // For each line, the account is created if missing, the bill is inserted with the account's
    // payment method, and the line is committed on its own.
    RecorreFichero(fichero, {{"TE", &te}}, r, [&](const Linea& l, int n) {
        try {
            LimpiaParametros(ins);
            AsignaTabla(ins, te, l, "TE");
            const QString cuenta = Valor(l, "TE", QStringLiteral("CodigoCuenta"));
            // The account must exist before the bill that refers to it. A failure here is also
            // counted as a failed line.
            AseguraCuenta(cuenta, Valor(l, "TE", QStringLiteral("Denominacion")));
            // The bill takes the account's own way of payment, not the file's.
            qint64 formaPago = 0;
            QString medioPago;
            {
                fb::TransactionGuard t(db);  // a read: rolled back on the way out
                fb::Statement s(&db, &t.transaction());
                s.setSql(QStringList{QStringLiteral("select CU.FormaPago, FP.MedioPago from Cuentas CU, FormasPago FP"),
                                     QStringLiteral(" where CU.FormaPago = FP.CodigoFormasPago"),
                                     QStringLiteral("   and CU.CodigoCuentas = :InCodigoCuentas")});
                s.param(QStringLiteral("InCodigoCuentas")).setString(cuenta);
                s.execQuery();
                // An account without a payment method, or with one not found in FormasPago, gives
                // 0 and an empty payment means.
                if (!s.eof()) {
                    formaPago = s.field(0).asInt64();
                    medioPago = s.field(1).asString();
                }
            }
            // These overwrite whatever the file held for the two columns, but only when the insert
            // has such parameters.
            if (ins.hasParam(QStringLiteral("FormaPago"))) ins.param(QStringLiteral("FormaPago")).setInteger(formaPago);
            if (ins.hasParam(QStringLiteral("MedioPago"))) ins.param(QStringLiteral("MedioPago")).setString(medioPago);
            ins.param(QStringLiteral("Primario")).setDouble(NuevaClave("PRNUEVOTESORERIA"));
            EjecutaYConfirma(ins);
        } catch (const fb::Error& e) {
            // Each line is committed on its own: a refused one is counted and listed in the load's report.
            ++r.Fallidas;
            r.Incidencias << QStringLiteral("Línea %1 no grabada: %2").arg(n).arg(e.message());
        }
    });
    InformaCarga(fichero, r);
    return r;
}

VolcadosProcesos::TResultadoCarga VolcadosProcesos::CargaApuntes() {
    TIBDataGet& ap = aplicacion_.DMConta().FApuntes;
    fb::Attachment& db = aplicacion_.DMFactu().DataFactu;
    const QString fichero = FicheroVolcado(QStringLiteral("Apuntes.Txt"));
    TResultadoCarga r;
    fb::Transaction tr(&db);
    fb::Statement ins(&db, &tr);
    ins.setSql(ap.insertSql);
    RecorreFichero(fichero, {{"AP", &ap}}, r, [&](const Linea& l, int n) {
        try {
            // The entry's account is created first when it is missing.
            AseguraCuenta(Valor(l, "AP", QStringLiteral("Codigo")), Valor(l, "AP", QStringLiteral("Denominacion")));
            LimpiaParametros(ins);
            Enlace dosDecimales;
            // Amounts are rounded to two decimals, so 12.3456 is stored as 12.35.
            dosDecimales.decimales = 2;
            AsignaTabla(ins, ap, l, "AP", dosDecimales);
            ins.param(QStringLiteral("Primario")).setDouble(NuevaClave("PRNUEVOAPUNTE"));
            EjecutaYConfirma(ins);
        } catch (const fb::Error& e) {
            // Each line is committed on its own: a refused one is counted and listed in the load's report.
            ++r.Fallidas;
            r.Incidencias << QStringLiteral("Línea %1 no grabada: %2").arg(n).arg(e.message());
            // Besides the report at the end, each failed entry also shows a message of its own.
            core::mensaje(core::TipoMensaje::Informacion, QStringLiteral("error al recibir"));
        }
    });
    InformaCarga(fichero, r);
    return r;
}
