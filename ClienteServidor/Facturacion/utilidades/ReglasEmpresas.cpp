/*
 * Maps each control of the company-settings window to an item of the application's parameter
 * table, kept under SYSDBA, for two layouts, and reads and writes them as a map from control name
 * to text. Lee walks the item list in order, snapping list values to one of their entries,
 * unprotecting the SMS password and filling empty ports with defaults. Graba turns the map back
 * into item and value pairs, writes them in one transaction and empties the data module's
 * configuration cache. ClaveAGuardar compares against what Lee kept, so Graba expects Lee to have
 * run on the same object first.
 */
#include "ClienteServidor/Facturacion/utilidades/ReglasEmpresas.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "IBObjetos/core/SecretoProtegido.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Company items are kept under the database administrator.
const QString kUsuario = QStringLiteral("SYSDBA");

using Item = ReglasEmpresas::ItemEmpresa;
using Tipo = ReglasEmpresas::Tipo;

// "No" comes first, so ValorLista turns any stored value that matches neither entry into "No".
const QStringList& NoSi() {
    static const QStringList l = {QStringLiteral("No"), QStringLiteral("Si")};
    return l;
}

// The length defaults to 0. A list without entries keeps its stored value as it is, since Lee
// applies ValorLista only when there are entries.
Item Texto(const char* control, const char* item, int longitud = 0) {
    return {QLatin1String(control), QLatin1String(item), Tipo::Texto, {}, longitud};
}
Item Lista(const char* control, const char* item, const QStringList& entradas = {}) {
    return {QLatin1String(control), QLatin1String(item), Tipo::Lista, entradas, 0};
}

std::vector<Item> ItemsDalmuro() {
    // An empty entry followed by 1 to 20 gives 21 entries; a stored value not among them shows
    // empty.
    QStringList almacenes = {QString()};
    for (int n = 1; n <= 20; ++n) almacenes << QString::number(n);
    const QStringList claves = {QString(),          QStringLiteral("CL"),  QStringLiteral("AV"),
                                QStringLiteral("PZ"), QStringLiteral("POL"), QStringLiteral("CRTA"),
                                QStringLiteral("CN"), QStringLiteral("PDA"), QStringLiteral("PSO"),
                                QStringLiteral("URB"), QStringLiteral("PAJ"), QStringLiteral("EDIF")};
    std::vector<Item> v = {
        Texto("ENombreEmpresa", "NOMBREEMPRESA"),
        Texto("ENif", "NIFEMPRESA"),
        Texto("EDominio", "DOMINIOEMPRESA"),
        Texto("EPuertoPop3", "PUERTOPOP3"),
        Texto("EPuertoSMTP", "PUERTOSMTP"),
        Texto("EPop3", "POP3EMPRESA"),
        Texto("ESmtp", "SMTPEMPRESA"),
        Lista("EAutentificacionServidor", "AUTENTIFICACIONSERVIDOR", NoSi()),
        Lista("CClave", "CLAVEEMPRESA", claves),
        Texto("EDireccion", "DIRECCIONEMPRESA"),
        Texto("ENumero", "NUMEROEMPRESA"),
        Texto("EPostal", "POSTALEMPRESA"),
        Texto("EPoblacion", "POBLACIONEMPRESA"),
        Texto("EProvincia", "PROVINCIAEMPRESA"),
        Texto("EIne", "CODIGOINEEMPRESA"),
        Texto("ETelefono", "TELEFONOEMPRESA"),
        Lista("CAlmacenes", "NUMEROALMACENES", almacenes),
        Texto("EMailAsesor", "EMAILASESOR"),
        Texto("EUsuarioSMS", "USUARIOSMS"),
        {QStringLiteral("EPasswordSMS"), QStringLiteral("PASSWORDSMS"), Tipo::Clave, {}, 0},
        Lista("CExportadores", "EXPORTADORES", NoSi()),
        Lista("CDevolucionMensual", "DEVOLUCIONMENSUAL", NoSi()),
        Texto("ETributaria", "CODIGOTRIBUTARIA"),
        Lista("CCodigos", "NOMBRETRIBUTARIA"),
    };
    // Four activity groups of three items, then three representative groups of four. For n = 2
    // this gives EClave2 with CLAVE2EMPRESA at length 1, and EEpigrafe2 with EPIGRAFE2EMPRESA at
    // length 4.
    for (int n = 1; n <= 4; ++n) {
        const QString i = QString::number(n);
        v.push_back({"EClave" + i, "CLAVE" + i + "EMPRESA", Tipo::Texto, {}, 1});
        v.push_back({"EEpigrafe" + i, "EPIGRAFE" + i + "EMPRESA", Tipo::Texto, {}, 4});
        v.push_back({"CEpigrafes" + i, "NOMBREEPIGRAFE" + i + "EMPRESA", Tipo::Lista, {}, 0});
    }
    for (int n = 1; n <= 3; ++n) {
        const QString i = QString::number(n);
        v.push_back({"EPorPoderNombre" + i, "EPORPODER" + i + "EMPRESA", Tipo::Texto, {}, 0});
        // The third tax-id field is spelt so by the system.
        v.push_back({n == 3 ? QStringLiteral("EPorPoderNIf3") : "EPorPoderNif" + i, "EPORPODERNIF" + i + "EMPRESA",
                     Tipo::Texto, {}, 0});
        v.push_back({"EPorPoderFecha" + i, "PORPODERFECHA" + i + "EMPRESA", Tipo::Texto, {}, 0});
        v.push_back({"EPorPoderNotaria" + i, "PORPODERNOTARIA" + i + "EMPRESA", Tipo::Texto, {}, 0});
    }
    v.push_back(Texto("EContacto", "CONTACTOEMPRESA"));
    v.push_back(Texto("ENombrePersonaFisica", "NOMBREPERSONAFISICAEMPRESA"));
    v.push_back(Texto("EApellido1PersonaFisica", "APELLIDO1PERSONAFISICAEMPRESA"));
    v.push_back(Texto("EApellido2PersonaFisica", "APELLIDO2PERSONAFISICAEMPRESA"));
    v.push_back(Texto("ENifPersonaFisica", "NIFPERSONAFISICAEMPRESA"));
    return v;
}

// The second layout's controls end in P but name the same items where the layouts overlap, so
// ENombreEmpresaP and ENombreEmpresa read and write the same stored NOMBREEMPRESA.
std::vector<Item> ItemsKestrima() {
    return {
        Texto("ENombreEmpresaP", "NOMBREEMPRESA"),
        Texto("ENifP", "NIFEMPRESA"),
        Texto("EDireccionP", "DIRECCIONEMPRESA"),
        Texto("EPostalP", "POSTALEMPRESA"),
        Texto("EPoblacionP", "POBLACIONEMPRESA"),
        Texto("EProvinciaP", "PROVINCIAEMPRESA"),
        Texto("ETelefonoP", "TELEFONOEMPRESA"),
        Texto("EFaxP", "FAXEMPRESA"),
        Texto("EResponsableP", "RESPONSABLEEMPRESA"),
        Texto("ELicenciaP", "LICENCIAEMPRESA"),
        Texto("EMailAsesorP", "EMAILASESOR"),
        Texto("EDominioP", "DOMINIOEMPRESA"),
        Texto("EPop3P", "POP3EMPRESA"),
        Texto("ESmtpP", "SMTPEMPRESA"),
        Lista("CAutentificacionServidorP", "AUTENTIFICACIONSERVIDOR", NoSi()),
        Texto("EPuertoPop3P", "PUERTOPOP3"),
        Texto("EPuertoSmtpP", "PUERTOSMTP"),
    };
}

// Files kept by older workstations are Latin-1; newer ones UTF-8.
QString TextoFichero(const QByteArray& datos) {
    // One bad sequence anywhere makes the whole file read as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(datos);
    if (utf8.hasError()) texto = QString::fromLatin1(datos);
    return texto;
}

// Only trailing blanks are removed; leading ones stay.
QString SinBlancosFinales(QString t) {
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

}  // namespace

TIBAplicacion& ReglasEmpresas::Almacen(TDMFactu& dm) {
    // The connection makes it; without one there is no parameter table.
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

ReglasEmpresas::ReglasEmpresas(TDMFactu& dm) : dm_(dm) {}

// Each list is built once, on first use, and lives to the end of the program, so the references
// and the pointers BuscaItem returns stay valid.
const std::vector<ReglasEmpresas::ItemEmpresa>& ReglasEmpresas::Items(Modo modo) {
    static const std::vector<ItemEmpresa> dalmuro = ItemsDalmuro();
    static const std::vector<ItemEmpresa> kestrima = ItemsKestrima();
    return modo == Modo::Kestrima ? kestrima : dalmuro;
}

// The match is case-sensitive and the first one wins; a control the layout lacks gives nullptr.
const ReglasEmpresas::ItemEmpresa* ReglasEmpresas::BuscaItem(Modo modo, const QString& control) {
    for (const ItemEmpresa& i : Items(modo))
        if (i.Control == control) return &i;
    return nullptr;
}

// The entry's own spelling is returned, so "si" gives "Si". No match gives the first entry, and an
// empty list gives an empty string.
QString ReglasEmpresas::ValorLista(const QStringList& entradas, const QString& guardado) {
    for (const QString& e : entradas)
        if (e.compare(guardado, Qt::CaseInsensitive) == 0) return e;
    return entradas.isEmpty() ? QString() : entradas.constFirst();
}

ReglasEmpresas::ValoresEmpresa ReglasEmpresas::Lee(Modo modo) {
    TIBAplicacion& ap = Almacen(dm_);
    ap.AbreConfiguracion();
    ap.Usuario = kUsuario;
    ValoresEmpresa valores;
    // A read: whatever happens, the store's transaction ends here.
    fb::TransactionGuard lectura(*ap.TablaConfiguracion->transaction());
    for (const ItemEmpresa& i : Items(modo)) {
        ap.CodigoItem = i.Item;
        QString valor = ap.LeeValor();
        if (i.Clase == Tipo::Lista && !i.Entradas.isEmpty()) valor = ValorLista(i.Entradas, valor);
        // claveLeida_ keeps the text as stored and clavePantalla_ keeps what is shown, for
        // ClaveAGuardar to compare when saving.
        if (i.Clase == Tipo::Clave) {
            claveLeida_ = valor;
            try {
                valor = core::SecretoProtegido::Desprotege(valor);
            } catch (const core::ErrorSecreto& e) {
                // Shown empty; it stays stored as it is unless a new one is typed.
                qCWarning(lcUtilidades) << "Password SMS ilegible:" << e.what();
                valor.clear();
            }
            clavePantalla_ = valor;
        }
        valores[i.Control] = valor;
    }
    lectura.commit();
    ap.TablaConfiguracion->close();
    // Empty ports get their defaults after the table is closed. The keys differ per layout,
    // EPuertoSMTP against EPuertoSmtpP, matching the item lists.
    const bool laboratorio = modo == Modo::Kestrima;
    QString& pop3 = valores[laboratorio ? QStringLiteral("EPuertoPop3P") : QStringLiteral("EPuertoPop3")];
    if (pop3.isEmpty()) pop3 = PuertoPop3Defecto();
    QString& smtp = valores[laboratorio ? QStringLiteral("EPuertoSmtpP") : QStringLiteral("EPuertoSMTP")];
    if (smtp.isEmpty()) smtp = PuertoSmtpDefecto();
    return valores;
}

// The stored text is kept when the shown password is untouched and the stored one is empty or
// protected. An unreadable stored password shows empty and, if saved still empty, is written back
// unchanged.
QString ReglasEmpresas::ClaveAGuardar(const QString& pantalla) const {
    if (pantalla == clavePantalla_ && (claveLeida_.isEmpty() || core::SecretoProtegido::EsProtegido(claveLeida_)))
        return claveLeida_;
    // Typed anew, or left in clear by an older version: protected now.
    return pantalla.isEmpty() ? QString() : core::SecretoProtegido::Protege(pantalla);
}

// Every item is written in one transaction; whatever throws, the table is closed and the exception
// passes on to the caller.
void ReglasEmpresas::GrabaItems(TIBAplicacion& ap, const std::vector<std::pair<QString, QString>>& items) {
    ap.AbreConfiguracion();
    TIBDataGet& tabla = *ap.TablaConfiguracion;
    try {
        fb::TransactionGuard escritura(*tabla.transaction());
        ap.Usuario = kUsuario;
        for (const auto& [item, valor] : items) {
            ap.CodigoItem = item;
            ap.ValorItem = valor;
            ap.GrabaValor();
        }
        escritura.commit();
    } catch (...) {
        // The rows the dataset holds were not written: read afresh next time.
        tabla.close();
        throw;
    }
    tabla.close();
}

void ReglasEmpresas::Graba(Modo modo, const ValoresEmpresa& valores) {
    std::vector<std::pair<QString, QString>> items;
    for (const ItemEmpresa& i : Items(modo)) {
        const auto v = valores.find(i.Control);
        // A control missing from the map stores an empty value for its item.
        const QString pantalla = v == valores.end() ? QString() : v->second;
        items.emplace_back(i.Item, i.Clase == Tipo::Clave ? ClaveAGuardar(pantalla) : pantalla);
    }
    GrabaItems(Almacen(dm_), items);
    // Documents and listings read these items through the cache.
    dm_.VaciaCacheConfiguracion();
}

std::vector<ReglasEmpresas::EntradaTabla> ReglasEmpresas::LeeTabla(const QString& fichero) {
    // Entry 0 is always the blank choice. A file that cannot be opened leaves only that entry,
    // with a warning only when the file exists.
    std::vector<EntradaTabla> tabla = {{QString(), QString()}};
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.exists()) qCWarning(lcUtilidades) << "No se pudo leer" << fichero << ":" << f.errorString();
        return tabla;
    }
    const QString texto = TextoFichero(f.readAll());
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        // A line starting with a space is skipped. The code is the first 5 characters and the name
        // is up to the next 100, with trailing blanks dropped: "12345Name   " gives code "12345"
        // and name "Name".
        if (linea.isEmpty() || linea.at(0) == QLatin1Char(' ')) continue;
        tabla.push_back({linea.left(5), SinBlancosFinales(linea.mid(5, 100))});
    }
    return tabla;
}

// Returns the first entry whose name contains the text, ignoring case, or -1; a non-empty text
// never matches the blank entry 0.
int ReglasEmpresas::BuscaNombre(const std::vector<EntradaTabla>& tabla, const QString& texto) {
    for (size_t i = 0; i < tabla.size(); ++i)
        if (tabla[i].Nombre.contains(texto, Qt::CaseInsensitive)) return int(i);
    return -1;
}

// The three pages form a cycle; any other page name comes back unchanged.
QString ReglasEmpresas::SiguientePagina(const QString& pagina) {
    if (pagina == QLatin1String("TabDalmuro")) return QStringLiteral("TabFiscales");
    if (pagina == QLatin1String("TabFiscales")) return QStringLiteral("TabOtros");
    if (pagina == QLatin1String("TabOtros")) return QStringLiteral("TabDalmuro");
    return pagina;
}

QStringList ReglasEmpresas::ServidoresNoValidos(const QString& dominio) {
    // The domain is upper-cased and matched by substring, so a domain holding two of the names
    // returns both, in list order.
    const QString d = dominio.toUpper();
    QStringList hallados;
    for (const char* s : {"HOTMAIL", "GMAIL", "TERRA"})
        if (d.contains(QLatin1String(s))) hallados << QLatin1String(s);
    return hallados;
}

QStringList ReglasEmpresas::Documentos() {
    QStringList d = {QStringLiteral("TC1"), QStringLiteral("Certificado S.S."), QStringLiteral("F.L.C.")};
    // Three fixed documents, then TC2_Pag01 to TC2_Pag20 zero-padded: 23 in all.
    for (int n = 1; n <= 20; ++n) d << QStringLiteral("TC2_Pag%1").arg(n, 2, 10, QLatin1Char('0'));
    return d;
}

QString ReglasEmpresas::DescripcionDocumento(const QString& documento) {
    // Only this document changes name; every other document is its own description.
    return documento == QLatin1String("Certificado S.S.") ? QStringLiteral("CertificadoSS") : documento;
}

void ReglasEmpresas::BorraListaEmpresas() {
    // A file that does not exist is not an error; a failed removal is only logged, not thrown.
    const QString fichero = TIBFunciones::MisCompartidos() + QStringLiteral("Empresas.Txt");
    if (QFile::exists(fichero) && !QFile::remove(fichero))
        qCWarning(lcUtilidades) << "No se pudo borrar" << fichero << "; la lista de empresas sigue con los nombres de antes";
}
