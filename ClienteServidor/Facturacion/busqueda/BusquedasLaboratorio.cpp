// The trade modules' share of the search: the dental laboratory's patients, clinics, doctors,
// materials and products; production entries, products made for customers, production lines,
// machines, formats, orders and goods sent to third parties; the agenda and the children.
#include <QLineEdit>

#include "ClienteServidor/Facturacion/busqueda/BusquedasContabilidadValores.h"
#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

using namespace valores;

// Reads the named column of the current row as text; the column name is passed as Latin-1, so it
// must be plain ASCII.
QString Texto(fb::DataSet& fila, const char* campo) { return fila.fieldByName(QString::fromLatin1(campo)).asString(); }

// Builds the grid's columns in the order given. Each pair is caption then field, and the captions
// are read as UTF-8 so that accented titles such as "Teléfono" keep their letters.
std::vector<ColumnaRejilla> Columnas(std::initializer_list<std::pair<const char*, const char*>> lista) {
    std::vector<ColumnaRejilla> c;
    for (const auto& [titulo, campo] : lista) c.push_back({QString::fromUtf8(titulo), QString::fromLatin1(campo)});
    return c;
}

// Fills only the four fields that every tab has. Edicion, Devuelve and Prepara stay at their
// defaults until the caller sets them before passing the tab to the catalogue.
PestanaBusqueda Pestana(const char* pestana, const char* conjunto, const char* rejilla,
                        std::vector<ColumnaRejilla> columnas) {
    PestanaBusqueda p;
    p.Pestana = QString::fromLatin1(pestana);
    p.Conjunto = QString::fromLatin1(conjunto);
    p.Rejilla = QString::fromLatin1(rejilla);
    p.Columnas = std::move(columnas);
    return p;
}

// ---------------------------------------------------------------- laboratory masters

const QString kVisible = QStringLiteral("  and TrimM( Visible ) <> 'No'");
// Both filters begin with "  and", so they can only follow a line that already opened the where
// clause.
const QString kNoObsoleto = QStringLiteral("  and TrimM( Obsoleto ) <> 'Si'");

// Used as the condition of the clinic filter, so that line is left out entirely when the request
// names no job clinic; ClinicaTrabajo supplies the value bound in its place.
bool HayClinicaTrabajo(const EntradaConsulta& e) { return !e.Peticion.ClinicaTrabajo.texto().isEmpty(); }
fb::Value ClinicaTrabajo(const EntradaConsulta& e) { return fb::Value(e.Peticion.ClinicaTrabajo.texto()); }

// One laboratory master table. ConsultaMaestro turns it into a search with three branches; only
// the three flags change which filters each branch adds.
struct Maestro {
    const char* vista;
    const char* conjunto;
    const char* columnas;   // of the select
    const char* codigo;     // the code column
    bool visiblePorCodigo;  // the code's branch hides what is not visible
    bool obsoletos;         // hides obsolete rows too
    bool clinica;           // keeps to the job's clinic when one is set
};

// Three branches: no field chosen (every visible row by name), by name, from a code on.
ConsultaBusqueda ConsultaMaestro(const Maestro& m) {
    // The select and from lines are shared by all three branches, so the columns and view are
    // named once.
    const QString cabeza = QStringLiteral("select ") + QString::fromLatin1(m.columnas);
    const QString desde = QStringLiteral("  from ") + QString::fromLatin1(m.vista);
    const QString codigo = QString::fromLatin1(m.codigo);
    // Appends the optional filters after a branch's where line and before its Order By, always in
    // the same order: clinic, then visible, then obsolete. The clinic filter keeps the job's
    // clinic and also rows whose clinic is blank.
    auto extra = [&m](std::vector<LineaConsulta>& l, bool visible) {
        if (m.clinica)
            l.push_back(Si(HayClinicaTrabajo, LTexto(QStringLiteral("and ( Clinica = "), ClinicaTrabajo,
                                                     QStringLiteral(" or TrimM( Clinica ) = '' )"))));
        if (visible) l.push_back(L(kVisible));
        if (m.obsoletos) l.push_back(L(kNoObsoleto));
    };
    // This branch already filters Visible in its own where line, so extra is called with false to
    // keep the condition from being added twice.
    std::vector<LineaConsulta> ninguno{L(cabeza), L(desde), L(QStringLiteral("where TrimM( Visible ) <> 'No'"))};
    extra(ninguno, false);
    ninguno.push_back(L(QStringLiteral("Order By Denominacion")));
    // By name: the text is matched anywhere in Denominacion, ignoring case and accents. The
    // visible filter is always added here.
    std::vector<LineaConsulta> nombre{L(cabeza), L(desde),
                                      LTexto(QStringLiteral("where Denominacion collate ES_ES_CI_AI containing "),
                                             TextoT)};
    extra(nombre, true);
    nombre.push_back(L(QStringLiteral("Order By Denominacion")));
    // By code: the list starts at the first code not below the typed text and runs on in code
    // order. For example, with codes 100, 120 and 130, typing 120 lists 120 and 130. Visibility is
    // filtered here only when the master asks for it.
    std::vector<LineaConsulta> porCodigo{L(cabeza), L(desde),
                                         LTexto(QStringLiteral("where %1 >= ").arg(codigo), TextoT)};
    extra(porCodigo, m.visiblePorCodigo);
    porCodigo.push_back(L(QStringLiteral("Order By ") + codigo));

    ConsultaBusqueda c{QString::fromLatin1(m.conjunto), {}, true};
    // The branch keys -1, 0 and 1 match the field index: none chosen, then the fields in the order
    // PreparaMaestro lists them, name first and code second. Reordering either side would send the
    // typed text to the wrong branch.
    c.Ramas.push_back({{-1}, {}, {}, ninguno, {}});
    c.Ramas.push_back({{0}, {}, {}, nombre, {}});
    c.Ramas.push_back({{1}, {}, {}, porCodigo, {}});
    return c;
}

// The fields of a laboratory search; the query runs once with none chosen (every visible row),
// then the initial one is chosen and the box takes the keyboard.
void PreparaMaestro(THBUSCARGENERAL& f, const QString& pestana, const QString& codigo, int inicial) {
    // The index -1 selects the branch with no field, so the first fill lists every visible row
    // ordered by name before any text is typed.
    f.PreparaComun(pestana, {QStringLiteral("Denominación"), codigo}, -1, QStringLiteral("Buscar Denominación "));
    f.SeleccionaCampo(inicial);
    if (f.EBuscar) f.EBuscar->setFocus();
}

// Both comparisons are exact. The option must be "Si" and the profile anything other than
// "Administrador"; a different spelling of either counts as not hiding.
bool PreciosOcultos() {
    return OpModulos().TrabajoParcialPR == QStringLiteral("Si") &&
           TAp().PerfilUsuario != QStringLiteral("Administrador");
}

// Patients pass false for visiblePorCodigo, so a code search also finds hidden patients. Only
// doctors keep to the job's clinic, and only materials and products hide obsolete rows.
void RegistraMaestrosLaboratorio(CatalogoBusqueda& c) {
    c.Anade(ConsultaMaestro({"VPaciente", "XPaciente", "CodigoPaciente, Denominacion, Telefono, Movil, Clinica",
                             "CodigoPaciente", false, false, false}));
    c.Anade(
        ConsultaMaestro({"VClinica", "XClinica", "CodigoClinica, Denominacion, Telefono, Movil, Contacto, Web, EMail",
                         "CodigoClinica", true, false, false}));
    c.Anade(ConsultaMaestro({"VDoctor", "XDoctor", "CodigoDoctor, Denominacion, Telefono, Movil, Contacto, Web, EMail",
                             "CodigoDoctor", true, false, true}));
    c.Anade(
        ConsultaMaestro({"VMaterial", "XMaterial",
                         "CodigoMaterial, Denominacion, Referencia, UltimoLote, Tarifa1, Tarifa2, Tarifa3, Tarifa4, "
                         "Tarifa5, Tarifa6",
                         "CodigoMaterial", true, true, false}));
    c.Anade(ConsultaMaestro({"VProducto", "XProducto",
                             "CodigoProducto, Denominacion, Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6",
                             "CodigoProducto", true, true, false}));

    // The tab and its grid are linked to XPaciente by name, so these strings must match the
    // dataset registered above.
    PestanaBusqueda pacientes = Pestana("TPacientes", "XPaciente", "BPacientes",
                                        Columnas({{"Código Paciente", "CODIGOPACIENTE"},
                                                  {"Denominación", "DENOMINACION"},
                                                  {"Teléfono", "TELEFONO"},
                                                  {"Móvil", "MOVIL"},
                                                  {"Clínica", "CLINICA"}}));
    pacientes.Edicion = teConsulta;
    // On the chosen row, copies the patient's code and name into the result that the caller reads
    // back.
    pacientes.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.PacienteBusqueda = Texto(fila, "CodigoPaciente");
        f.Resultado.NombrePacienteBusqueda = Texto(fila, "Denominacion");
    };
    // No query: the grid keeps what it showed until the user leaves the search box.
    pacientes.Prepara = [](THBUSCARGENERAL& f) {
        // Sets the fields without PreparaComun, so no query runs here. Field 0 is the name,
        // matching branch 0 of the patient query.
        f.PonCampos({QStringLiteral("Denominación"), QStringLiteral("Código Paciente")});
        f.SeleccionaCampo(0);
        f.setWindowTitle(QStringLiteral("Buscar Denominación "));
        f.ApuntaSGeneral(QStringLiteral("XPaciente"));
        f.MuestraPestana(QStringLiteral("TPacientes"));
        if (f.EBuscar) f.EBuscar->setFocus();
    };
    c.Anade(pacientes);

    // Clinics and doctors show the same contact columns. Only the first column, the code, differs
    // between them.
    const auto contactos = [](const char* titulo, const char* codigo) {
        return Columnas({{titulo, codigo},
                         {"Denominación", "DENOMINACION"},
                         {"Contacto", "CONTACTO"},
                         {"Teléfono", "TELEFONO"},
                         {"Móvil", "MOVIL"},
                         {"EMail", "EMAIL"},
                         {"Web", "WEB"}});
    };
    PestanaBusqueda clinicas =
        Pestana("TClinica", "XClinica", "BClinica", contactos("Código Clínica", "CODIGOCLINICA"));
    clinicas.Edicion = teConsulta;
    // Returns the clinic's code and name for the chosen row.
    clinicas.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.ClinicaBusqueda = Texto(fila, "CodigoClinica");
        f.Resultado.NombreClinicaBusqueda = Texto(fila, "Denominacion");
    };
    clinicas.Prepara = [](THBUSCARGENERAL& f) {
        PreparaMaestro(f, QStringLiteral("TClinica"), QStringLiteral("Código Clinica"), 0);
    };
    c.Anade(clinicas);

    PestanaBusqueda doctores = Pestana("TDoctor", "XDoctor", "BDoctor", contactos("Código Doctor", "CODIGODOCTOR"));
    doctores.Edicion = teConsulta;
    // Returns the doctor's code and name for the chosen row.
    doctores.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.DoctorBusqueda = Texto(fila, "CodigoDoctor");
        f.Resultado.NombreDoctorBusqueda = Texto(fila, "Denominacion");
    };
    doctores.Prepara = [](THBUSCARGENERAL& f) {
        PreparaMaestro(f, QStringLiteral("TDoctor"), QStringLiteral("Código Doctor"), 0);
    };
    c.Anade(doctores);

    PestanaBusqueda materiales = Pestana("TMaterial", "XMaterial", "BMaterial",
                                         Columnas({{"Código", "CODIGOMATERIAL"},
                                                   {"Descripción", "DENOMINACION"},
                                                   {"Tarifa 1", "TARIFA1"},
                                                   {"Tárifa 2", "TARIFA2"},
                                                   {"Tárifa 3", "TARIFA3"},
                                                   {"Tárifa4", "TARIFA4"},
                                                   {"Tárifa5", "TARIFA5"},
                                                   {"Tárifa6", "TARIFA6"},
                                                   {"Referencia", "REFERENCIA"},
                                                   {"Ultimo Lote", "ULTIMOLOTE"}}));
    materiales.Edicion = teConsulta;
    // Returns the material's code and name for the chosen row.
    materiales.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.MaterialBusqueda = Texto(fila, "CodigoMaterial");
        f.Resultado.NombreMaterialBusqueda = Texto(fila, "Denominacion");
    };
    materiales.Prepara = [](THBUSCARGENERAL& f) {
        PreparaMaestro(f, QStringLiteral("TMaterial"), QStringLiteral("Código Material"), 0);
    };
    c.Anade(materiales);

    PestanaBusqueda productos = Pestana("TProducto", "XProducto", "BProducto",
                                        Columnas({{"Código", "CODIGOPRODUCTO"},
                                                  {"Descripción", "DENOMINACION"},
                                                  {"Tárifa 1", "TARIFA1"},
                                                  {"Tárifa 2", "TARIFA2"},
                                                  {"Tarifa 3", "TARIFA3"},
                                                  {"Tárifa 4", "TARIFA4"},
                                                  {"Tárifa 5", "TARIFA5"},
                                                  {"Tárifa 6", "TARIFA6"}}));
    productos.Edicion = teConsulta;
    // Returns the product's code and name for the chosen row.
    productos.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.ProductoBusqueda = Texto(fila, "CodigoProducto");
        f.Resultado.NombreProductoBusqueda = Texto(fila, "Denominacion");
    };
    productos.Prepara = [](THBUSCARGENERAL& f) {
        // Partial work: only an administrator sees the six prices.
        const bool parcial = OpModulos().TrabajoParcialPR == QStringLiteral("Si");
        // Grid columns 2 to 7 are the six tariffs that follow code and description. They are
        // hidden before PreparaMaestro runs, so the first fill already shows them hidden. A
        // missing grid or column is skipped.
        if (PreciosOcultos())
            if (RejillaBusqueda* r = f.Rejilla(QStringLiteral("BProducto")))
                for (int i = 2; i < 8; ++i)
                    if (TColumn* col = r->Columns[i]) col->SetVisible(false);
        // Initial field 1 is the code and 0 is the name. For example, with partial work on, the
        // box starts searching by code.
        PreparaMaestro(f, QStringLiteral("TProducto"), QStringLiteral("Código Producto"), parcial ? 1 : 0);
    };
    c.Anade(productos);
}

// ---------------------------------------------------------------- children and agenda

// Any of the names; the alternatives are one condition, so that a page of the pager applies to
// all of them.
void RegistraChicosAgenda(CatalogoBusqueda& c) {
    // One branch with no field key, so every search uses it. The typed text is bound three times
    // inside one parenthesis, so a child matches if their own name or either parent's name
    // contains it.
    c.Anade(ConsultaBusqueda{QStringLiteral("XChicos"),
                             {{{},
                               {},
                               {},
                               {L(QStringLiteral("select *")), L(QStringLiteral("  from Chicos")),
                                LTexto(QStringLiteral("where ( Nombre collate ES_ES_CI_AI containing "), TextoT),
                                LTexto(QStringLiteral("   or NombrePapa collate ES_ES_CI_AI containing "), TextoT),
                                LTexto(QStringLiteral("   or NombreMama collate ES_ES_CI_AI containing "), TextoT,
                                       QStringLiteral(" )")),
                                L(QStringLiteral("order by CodigoChico"))},
                               {}}},
                             true});
    PestanaBusqueda chicos = Pestana("TabChicos", "XChicos", "BChicos",
                                     Columnas({{"Nombre", "CODIGOCHICO"},
                                               {"Nombre", "NOMBRE"},
                                               {"Dirección", "DIRECCION"},
                                               {"Teléfono", "TELEFONO"},
                                               {"Móvil", "MOVIL"},
                                               {"Colegio", "COLEGIO"},
                                               {"Observaciones", "OBSERVACIONES1"}}));
    // The code comes back as an integer, converted from its text with TextoToEntero.
    chicos.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.EnteroBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "CodigoChico"));
    };
    chicos.Prepara = [](THBUSCARGENERAL& f) {
        // One field, index 0, so the typed text always goes to the single branch.
        f.PreparaComun(QStringLiteral("TabChicos"), {QStringLiteral("Cualquiera")}, 0,
                       QStringLiteral("Buscar Cualquiera "));
    };
    c.Anade(chicos);

    // The three conditions share the same test, so the opening and closing parentheses are added
    // or left out together. With empty text no where clause is added and every agenda row is
    // listed by Denominacion.
    c.Anade(ConsultaBusqueda{
        QStringLiteral("XAgenda"),
        {{{},
          {QStringLiteral("Cualquiera")},
          {},
          {L(QStringLiteral("select *")), L(QStringLiteral("  from VAgenda")),
           Si(condiciones::TNoVacio,
              LTexto(QStringLiteral("where ( Denominacion collate ES_ES_CI_AI containing "), TextoT)),
           Si(condiciones::TNoVacio, LTexto(QStringLiteral("   or Contacto collate ES_ES_CI_AI containing "), TextoT)),
           Si(condiciones::TNoVacio, LTexto(QStringLiteral("   or NombreComercial collate ES_ES_CI_AI containing "),
                                            TextoT, QStringLiteral(" )"))),
           L(QStringLiteral("order by Denominacion"))},
          {}}},
        true});
    PestanaBusqueda agenda = Pestana("TabAgenda", "XAgenda", "BAgenda",
                                     Columnas({{"Código", "CODIGOCUENTAS"},
                                               {"Denominación", "DENOMINACION"},
                                               {"Nombre Comercial", "NOMBRECOMERCIAL"},
                                               {"Teléfono", "TELEFONO"},
                                               {"Movil", "MOVIL"},
                                               {"Contable", "CODIGOCUENTAS"},
                                               {"Dirección", "DIRECCION"},
                                               {"", "NIF"}}));
    // Only the account code is returned; no name is copied.
    agenda.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.CuentaBusqueda = Texto(fila, "CodigoCuentas");
    };
    agenda.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabAgenda"), {QStringLiteral("Cualquiera")}, 0, QStringLiteral("Buscar Agenda"));
    };
    c.Anade(agenda);
}

// ---------------------------------------------------------------- production

// Words of the first 255 characters of T, blanks between them; empty words say nothing.
QStringList Palabras(const QString& t) {
    // Cuts the text to 255 characters before splitting, then drops any empty words that repeated
    // blanks produce. For example, "a  b" ends up as "a" and "b".
    QStringList w = TIBFunciones::SeparaCadena(t.left(255), QLatin1Char(' '));
    w.removeAll(QString());
    return w;
}

// The products made for customers: with two words or more each must appear in one of the six
// columns; with one, the code and type are compared with its first 20 characters and the format
// with its first 10.
void PalabrasProductoPro(const EntradaConsulta& e, SentenciaSQL& s) {
    // grupo writes six OR'ed conditions for one word with three parameters named InPalabra plus a
    // suffix plus C, D or F. C and F hold the word cut to 20 and 10 characters; D holds the whole
    // word and is used for the names and the customer.
    const QStringList w = Palabras(e.T);
    auto grupo = [&s](const QString& palabra, const QString& sufijo, const QString& inicio, const QString& fin) {
        const QString n = QStringLiteral("InPalabra") + sufijo;
        const QString codigo = ParametroTexto(n + QStringLiteral("C"));
        const QString nombre = ParametroTexto(n + QStringLiteral("D"));
        s << inicio + QStringLiteral("Ar.CodigoArticulos containing ") + codigo
          << QStringLiteral("        or Ar.Denominacion collate ES_ES_CI_AI containing ") + nombre
          << QStringLiteral("        or VC.Denominacion collate ES_ES_CI_AI containing ") + nombre
          << QStringLiteral("        or AR.Tipo containing ") + codigo
          << QStringLiteral("        or Ar.Formato containing ") + ParametroTexto(n + QStringLiteral("F"))
          << QStringLiteral("        or AR.Cliente containing ") + nombre + fin;
        s.Parametro(n + QStringLiteral("C"), fb::Value(palabra.left(20)));
        s.Parametro(n + QStringLiteral("D"), fb::Value(palabra));
        s.Parametro(n + QStringLiteral("F"), fb::Value(palabra.left(10)));
    };
    // Each word gets its own "and ( … )" group, numbered from 1 so that the parameter names never
    // clash, and every group must match. For example, "corona zirconio" binds InPalabra1C/D/F and
    // InPalabra2C/D/F.
    if (w.size() >= 2) {
        for (int i = 0; i < w.size(); ++i) {
            s << QStringLiteral("  and (");
            grupo(w[i], QString::number(i + 1), QStringLiteral("        "), QString());
            s << QStringLiteral("      )");
        }
    } else if (w.size() == 1) {
        grupo(w[0], QString(), QStringLiteral("  and ( "), QStringLiteral(" )"));
    }
}

// The production formats: every word in one of the four columns.
void PalabrasFormatosPro(const EntradaConsulta& e, SentenciaSQL& s) {
    // Empty text adds no condition, so every format is listed.
    if (e.T.isEmpty()) return;
    QStringList w = TIBFunciones::SeparaCadena(e.T, QLatin1Char(' '));
    w.removeAll(QString());
    // Text made only of blanks leaves no words, so the whole text is used as one word rather than
    // dropping the filter.
    if (w.isEmpty()) w << e.T;
    for (int i = 0; i < w.size(); ++i) {
        const QString n = QStringLiteral("InPalabra") + QString::number(i + 1);
        const QString p = ParametroTexto(n);
        s << QStringLiteral("and (") << QStringLiteral("      FP.Denominacion collate ES_ES_CI_AI containing ") + p
          << QStringLiteral("      or VC.Denominacion collate ES_ES_CI_AI containing ") + p
          << QStringLiteral("      or FP.CodigoFormato containing ") + p
          << QStringLiteral("      or FP.Cliente containing ") + p << QStringLiteral("    )");
        // Each word is bound under its own numbered parameter, cut to kAnchoTexto characters.
        s.Parametro(n, fb::Value(w[i].left(kAnchoTexto)));
    }
}

void RegistraProduccion(CatalogoBusqueda& c) {
    // Production entries: those with an entry order. By name the order is the entry order, so
    // that the list pages like the others.
    auto produccion = [](const QString& campo, LineaConsulta condicion, const QString& orden) {
        return RamaConsulta{{},
                            {campo},
                            {},
                            {L(QStringLiteral("select *")), L(QStringLiteral("  from Produccion")),
                             L(QStringLiteral("where InOrden is not null")), condicion, L(orden)},
                            {}};
    };
    // The fields Parte, Fecha, Material and Denominación map to the branches in this order.
    c.Anade(
        ConsultaBusqueda{QStringLiteral("XProduccion"),
                         {produccion(QStringLiteral("Parte"), LTexto(QStringLiteral("and InOrden >= "), TextoT),
                                     QStringLiteral("order by InOrden")),
                          produccion(QStringLiteral("Fecha"), L(QStringLiteral("and FechaPro >= "), FechaT),
                                     QStringLiteral("order by FechaPro")),
                          produccion(QStringLiteral("Material"), LTexto(QStringLiteral("and Material >= "), TextoT),
                                     QStringLiteral("order by Material")),
                          produccion(QStringLiteral("Denominación"),
                                     LTexto(QStringLiteral("and Denominacion collate ES_ES_CI_AI containing "), TextoT),
                                     QStringLiteral("order by InOrden"))},
                         true});
    PestanaBusqueda partes = Pestana("TabProduccion", "XProduccion", "BProduccion",
                                     Columnas({{"Parte", "INORDEN"},
                                               {"Fecha", "FECHAPRO"},
                                               {"Material", "MATERIAL"},
                                               {"Denominación", "DENOMINACION"},
                                               {"Unid.", "INUNIDADES"},
                                               {"Ref.", "REFERENCIACLIENTE"},
                                               {"Alm.", "ALMACEN"},
                                               {"Ope.", "OPERARIO"}}));
    // Returns the entry order of the chosen row as text.
    partes.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.OrdenBusqueda = Texto(fila, "InOrden"); };
    partes.Prepara = [](THBUSCARGENERAL& f) {
        // Uses the window's current caption, so the title set before this call is kept.
        f.PreparaComun(QStringLiteral("TabProduccion"),
                       {QStringLiteral("Parte"), QStringLiteral("Fecha"), QStringLiteral("Material"),
                        QStringLiteral("Denominación")},
                       0, f.windowTitle());
    };
    c.Anade(partes);

    // Products made for customers; kind 89 lists the customers' own ones only. Ordered by code
    // so that it pages.
    LineaConsulta palabras;
    // This line has no fixed text; PalabrasProductoPro writes its conditions and parameters from
    // the request each time the query runs.
    palabras.Genera = PalabrasProductoPro;
    c.Anade(ConsultaBusqueda{
        QStringLiteral("XProductoPro"),
        {{{},
          {QStringLiteral("Cualquiera")},
          {},
          {L(QStringLiteral("select Ar.CodigoArticulos,")), L(QStringLiteral("          Ar.Denominacion,")),
           L(QStringLiteral("          Ar.Tipo,")), L(QStringLiteral("          Ar.FormatoPro,")),
           L(QStringLiteral("          Ar.Cliente")), L(QStringLiteral("  from Articulos ar, VClientes VC")),
           L(QStringLiteral("where Ar.Cliente = VC.Codigo")),
           Si([](const EntradaConsulta& e) { return e.Tipo != 89; },
              L(QStringLiteral(" and ( TrimM( Ar.Producto ) = 'Si' or TrimM( Ar.Producto ) = 'Pn')"))),
           Si(condiciones::Tipo({89}), L(QStringLiteral("  and TrimM( Ar.Producto ) = 'Pn'"))),
           L(QStringLiteral("  and TrimM( Ar.Visible ) <> 'No'")),
           L(QStringLiteral("  and TrimM( AR.Obsoleto ) <> 'Si'")), palabras,
           L(QStringLiteral("order by Ar.CodigoArticulos"))},
          {}}},
        true});
    PestanaBusqueda productos = Pestana("TabProductoPro", "XProductoPro", "BProductoPro",
                                        Columnas({{"Familia", "CODIGOARTICULOS"},
                                                  {"Denominación", "DENOMINACION"},
                                                  {"Tipo", "TIPO"},
                                                  {"Formato", "FORMATOPRO"},
                                                  {"Cliente", "CLIENTE"}}));
    productos.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        // Returns the article code of the chosen product.
        f.Resultado.CodigoBusqueda = Texto(fila, "CodigoArticulos");
    };
    productos.Prepara = [](THBUSCARGENERAL& f) {
        const quint8 tipo = f.Peticion.TipoBusqueda;
        // Only kinds 76 and 89 get a field list and caption here; the query then runs through
        // PreparaComun.
        if (tipo == 76 || tipo == 89) {
            f.PreparaComun(QStringLiteral("TabProductoPro"),
                           {QStringLiteral("Cualquiera"), QStringLiteral("Tabla de Códigos")}, 0,
                           QStringLiteral("Buscar Cualquiera"));
            return;
        }
        // Another kind keeps the fields and caption it had.
        f.ApuntaSGeneral(QStringLiteral("XProductoPro"));
        // Other kinds run the query directly, without PreparaComun, so the fields and caption are
        // left as they were.
        f.Consulta(QStringLiteral("XProductoPro"));
        f.MuestraPestana(QStringLiteral("TabProductoPro"));
    };
    c.Anade(productos);

    // Lines and machines: by name only.
    auto porNombre = [](const char* conjunto, const char* cabeza, const char* tabla) {
        // A single branch keyed to field 0. The text goes through the named parameter
        // InDenominacion, whose value is TextoT passed through Ajustado.
        return ConsultaBusqueda{QString::fromLatin1(conjunto),
                                {{{0},
                                  {},
                                  {},
                                  {L(QString::fromLatin1(cabeza)),
                                   L(QStringLiteral("from ") + QString::fromLatin1(tabla)),
                                   L(QStringLiteral("where Denominacion collate ES_ES_CI_AI containing ") +
                                     ParametroTexto(QStringLiteral("InDenominacion"))),
                                   L(QStringLiteral("Order By Denominacion"))},
                                  {{QStringLiteral("InDenominacion"), Ajustado(TextoT)}}}},
                                true};
    };
    c.Anade(porNombre("XLineasPro", "select CodigoLinea, Denominacion", "LineasPro"));
    PestanaBusqueda lineas = Pestana("TabLineasPro", "XLineasPro", "BLineasPro",
                                     Columnas({{"Código", "CodigoLinea"}, {"Denominación", "DENOMINACION"}}));
    lineas.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        // Returns the line code as an integer.
        f.Resultado.EnteroBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "CodigoLinea"));
    };
    lineas.Prepara = [](THBUSCARGENERAL& f) {
        // Starts on the caller's IndiceBusqueda instead of a fixed field. Only field 0 has a
        // branch in this query.
        f.PreparaComun(QStringLiteral("TabLineasPro"), {QStringLiteral("Linea")}, f.IndiceBusqueda,
                       QStringLiteral("Buscar Linea Producción "));
    };
    c.Anade(lineas);

    c.Anade(porNombre("XMaquinasPro", "select CodigoMaquina, Denominacion, LineaPro", "MaquinasPro"));
    PestanaBusqueda maquinas =
        Pestana("TabMaquinaPro", "XMaquinasPro", "BMaquinaPro",
                Columnas(
                    {{"Código", "CODIGOMAQUINA"}, {"Denominación", "DENOMINACION"}, {"Linea Producción", "LINEAPRO"}}));
    maquinas.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        // Returns the machine code as an integer.
        f.Resultado.EnteroBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "CodigoMaquina"));
    };
    maquinas.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabMaquinaPro"), {QStringLiteral("Máquina")}, f.IndiceBusqueda,
                       QStringLiteral("Buscar Maquina Producción "));
    };
    c.Anade(maquinas);

    LineaConsulta palabrasFormato;
    palabrasFormato.Genera = PalabrasFormatosPro;
    c.Anade(ConsultaBusqueda{
        QStringLiteral("XFormatosPro"),
        {{{},
          {QStringLiteral("Cualquiera")},
          {},
          {L(QStringLiteral("Select FP.CodigoFormato, FP.Denominacion,")),
           L(QStringLiteral("       FP.Cliente, VC.Denominacion as NombreCliente")),
           L(QStringLiteral("  From FormatosPro FP, VCLientes VC")), L(QStringLiteral(" where VC.Codigo = FP.Cliente")),
           L(QStringLiteral("   and Z(VC.Codigo) <> 0")), L(QStringLiteral("   and Z(FP.Cliente) <> 0")),
           palabrasFormato, L(QStringLiteral("order by VC.Codigo, FP.CodigoFormato"))},
          {}}},
        true});
    PestanaBusqueda formatos = Pestana("TabFormatosPro", "XFormatosPro", "BFormatoPro",
                                       Columnas({{"Cliente", "CLIENTE"},
                                                 {"Nombre Cliente", "NOMBRECLIENTE"},
                                                 {"Cód. For.", "CODIGOFORMATO"},
                                                 {"Denominación", "DENOMINACION"}}));
    // Formats belong to a customer, so both the format code and its customer are returned.
    formatos.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.EnteroBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "CodigoFormato"));
        f.Resultado.ClienteBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "Cliente"));
    };
    formatos.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabFormatosPro"), {QStringLiteral("Cualquiera")}, 0,
                       QStringLiteral("Buscar Formatos Producción"));
    };
    c.Anade(formatos);

    // These header lines are shared by both order branches. The orden lambda captures them by
    // reference and is only called while this function runs.
    const QStringList cabezaOrden = {QStringLiteral("select CO.PedidoOrigen, CO.SuPedido,"),
                                     QStringLiteral(
                                         "       CO.FechaEmision, CO.FechaEntrega, CO.Codigo, CO.Denominacion,"),
                                     QStringLiteral("       CO.Orden"), QStringLiteral("  from CabOrdenPro CO")};
    // The parameter name must be the same one that ParametroTexto wrote into the condition text,
    // or the typed text is never bound.
    auto orden = [&cabezaOrden](const QString& campo, const QString& condicion, const QString& parametro) {
        std::vector<LineaConsulta> l;
        for (const QString& linea : cabezaOrden) l.push_back(L(linea));
        l.push_back(L(condicion));
        l.push_back(L(QStringLiteral(" Order By CO.Orden")));
        // The typed text is bound to that named parameter through Ajustado.
        return RamaConsulta{{}, {campo}, {}, l, {{parametro, Ajustado(TextoT)}}};
    };
    c.Anade(ConsultaBusqueda{QStringLiteral("XOrdenPro"),
                             {orden(QStringLiteral("Orden"),
                                    QStringLiteral(" where CO.Orden >= ") + ParametroTexto(QStringLiteral("InOrden")),
                                    QStringLiteral("InOrden")),
                              orden(QStringLiteral("Denominación"),
                                    QStringLiteral(" where CO.Denominacion collate ES_ES_CI_AI containing ") +
                                        ParametroTexto(QStringLiteral("InDenominacion")),
                                    QStringLiteral("InDenominacion"))},
                             true});
    PestanaBusqueda ordenes = Pestana("TabOrdenPro", "XOrdenPro", "BOrdenPro",
                                      Columnas({{"Orden", "ORDEN"},
                                                {"Pedido", "PEDIDOORIGEN"},
                                                {"Su Pedido", "SUPEDIDO"},
                                                {"Fecha", "FECHAEMISION"},
                                                {"Entrega", "FECHAENTREGA"},
                                                {"Cód.", "CODIGO"},
                                                {"Denominación", "DENOMINACION"}}));
    // Returns the production order number as text.
    ordenes.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.OrdenProduccionBusqueda = Texto(fila, "Orden");
    };
    ordenes.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabOrdenPro"), {QStringLiteral("Orden"), QStringLiteral("Denominación")}, 0,
                       QStringLiteral("Buscar Orden Producción"));
    };
    c.Anade(ordenes);

    // Built the same way as the order branches: the parameter name passed here must match the one
    // written into the condition.
    auto tercero = [](const QString& campo, const QString& condicion, const QString& parametro) {
        return RamaConsulta{{},
                            {campo},
                            {},
                            {L(QStringLiteral("select *")), L(QStringLiteral("  from CabTerceros CT")), L(condicion),
                             L(QStringLiteral(" Order By CT.Salida"))},
                            {{parametro, Ajustado(TextoT)}}};
    };
    c.Anade(
        ConsultaBusqueda{QStringLiteral("XCabTerceros"),
                         {tercero(QStringLiteral("Salida"),
                                  QStringLiteral(" where CT.Salida >= ") + ParametroTexto(QStringLiteral("InSalida")),
                                  QStringLiteral("InSalida")),
                          tercero(QStringLiteral("Denominación"),
                                  QStringLiteral(" where CT.Denominacion collate ES_ES_CI_AI containing ") +
                                      ParametroTexto(QStringLiteral("InDenominacion")),
                                  QStringLiteral("InDenominacion"))},
                         true});
    PestanaBusqueda terceros = Pestana(
        "TabTerceros", "XCabTerceros", "BTerceros",
        Columnas(
            {{"Salida", "SALIDA"}, {"Fecha", "FECHASALIDA"}, {"Código", "CODIGO"}, {"Denominación", "DENOMINACION"}}));
    // Returns the number of the chosen shipment to a third party, as text.
    terceros.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.SalidaBusqueda = Texto(fila, "Salida");
    };
    terceros.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TabTerceros"), {QStringLiteral("Salida"), QStringLiteral("Denominación")}, 0,
                       QStringLiteral("Buscar Salidas Terceros"));
    };
    c.Anade(terceros);
}

}  // namespace

// Registers this module's searches into the shared catalogue, in a fixed order: the laboratory
// masters, then the children and agenda, then production.
void RegistraBusquedasLaboratorio(CatalogoBusqueda& c) {
    RegistraMaestrosLaboratorio(c);
    RegistraChicosAgenda(c);
    RegistraProduccion(c);
}
