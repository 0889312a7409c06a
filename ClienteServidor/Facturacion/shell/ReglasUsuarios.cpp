/*
 * Validates and saves one user row of a shared dataset that the form edits, and supplies the lists
 * the form's choosers need. Lista runs a two-column select in its own transaction and returns
 * description and code pairs after fixed leading entries; on failure it shows a message instead of
 * throwing. SalidaCodigo checks or generates the code while a row is being added. Graba checks the
 * name, the code and the mail password, builds the final column values, discards the pending
 * change and rewrites the row in one transaction. On failure the typed values go back on the form;
 * on success the dataset is reopened from the saved code onward.
 */
#include "ClienteServidor/Facturacion/shell/ReglasUsuarios.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/SecretoProtegido.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Column names looked up in the dataset and matched, without regard to case, in the rebuilt row
// values.
const QString kCodigo = QStringLiteral("CodigoUsuarios");
const QString kPalabraPaso = QStringLiteral("PalabraPaso");
const QString kPalabraPasoMail = QStringLiteral("PalabraPasoMail");

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// A change whose row another workstation deleted meanwhile: never a new row in its place.
struct UsuarioDesaparecido {};

}  // namespace

// The dataset is held by reference; Graba, PonFila and Reposiciona close it, change its select and
// reopen it.
ReglasUsuarios::ReglasUsuarios(TDMFactu& dm, TIBDataGet& usuarios) : dm_(dm), usuarios_(usuarios) {}

const QStringList& ReglasUsuarios::Niveles() {
    static const QStringList niveles = {
        QStringLiteral("Administrador"),    QStringLiteral("Venta Mostrador"), QStringLiteral("Venta General"),
        QStringLiteral("Almacenero"),       QStringLiteral("Jefe Tienda"),     QStringLiteral("Jefe Contable"),
        QStringLiteral("Usuario Contable"), QStringLiteral("Gerencia"),        QStringLiteral("Venta Aridos"),
        QStringLiteral("Fichaje"),          QStringLiteral("Producción"),      QStringLiteral("Disenyo"),
    };
    return niveles;
}

namespace {

// Description and code of every row of the select, after the given first entries.
ReglasUsuarios::Entradas Lista(TDMFactu& dm, ReglasUsuarios::Entradas entradas, const QStringList& sql) {
    try {
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next())
            entradas.append({s.field(1).asString().trimmed(), s.field(0).asString().trimmed()});
        s.close();
        guard.commit();
    } catch (const std::exception& e) {
        qCWarning(lcShell) << "Lista de usuarios:" << sql.join(' ') << e.what();
        // The entries appended before the failure are still returned, after the leading ones.
        Error(core::TextoExcepcion(e));
    }
    return entradas;
}

}  // namespace

ReglasUsuarios::Entradas ReglasUsuarios::Almacenes() const {
    // The leading entry "Ninguno" with code "0" lets the form choose no warehouse.
    return Lista(dm_, {{QStringLiteral("Ninguno"), QStringLiteral("0")}},
                 {QStringLiteral("select CodigoAlmacenes, Denominacion from Almacenes"),
                  QStringLiteral("order by CodigoAlmacenes")});
}

ReglasUsuarios::Entradas ReglasUsuarios::Colaboradores() const {
    // An empty leading entry lets the form choose no collaborator.
    return Lista(dm_, {{QString(), QString()}},
                 {QStringLiteral("select CodigoRepresentantes, Denominacion from Representantes"),
                  QStringLiteral(" order by CodigoRepresentantes")});
}

bool ReglasUsuarios::SalidaCodigo() {
    // Only a row being added is checked; an edited row keeps its code.
    if (usuarios_.state() != fb::DataSetState::Insert) return true;
    fb::Field& campo = usuarios_.fieldByName(kCodigo);
    try {
        // A null field counts as 0.
        const qint32 codigo = campo.isNull() ? 0 : campo.asInteger();
        // A positive code already in use is refused, and 0 takes a generated code. A negative code
        // passes unchecked here.
        if (codigo > 0 && dm_.ExisteUsuario(codigo)) {
            Error(QStringLiteral("Usuario ya Existe ..."));
            return false;
        }
        if (codigo == 0) campo.setInteger(dm_.GeneraCodigoUsuario());
    } catch (const fb::Error& e) {
        // The save checks the code again; the field is not held meanwhile.
        qCWarning(lcShell) << "Código de usuario:" << e.message();
        Error(e.message());
    }
    return true;
}

QString ReglasUsuarios::PalabraPasoAGuardar(const QString& tecleada, const QString& guardada, bool alta) {
    // A new user always gets a hashed password, even from empty text; an edit with an empty field
    // keeps the stored hash.
    if (!tecleada.isEmpty() || alta) return esquema::CifraPalabraPaso(tecleada);
    return guardada;
}

QString ReglasUsuarios::PalabraPasoMailAGuardar(const QString& tecleada, const QString& guardada) {
    // Empty text keeps the stored protected value.
    return tecleada.isEmpty() ? guardada : core::SecretoProtegido::Protege(tecleada);
}

void ReglasUsuarios::PonFila(bool alta, qint32 codigo, const Valores& valores) {
    if (alta) {
        usuarios_.open();
        usuarios_.append();
    } else {
        usuarios_.close();
        // An edit reloads only that user's row by code, so the values below overwrite its current
        // stored state.
        usuarios_.selectSql =
            QStringList{QStringLiteral("Select * From Usuarios"), QStringLiteral("where CodigoUsuarios = :InCodigo")};
        usuarios_.param(QStringLiteral("InCodigo")).setInteger(codigo);
        usuarios_.open();
        if (usuarios_.isEmpty()) throw UsuarioDesaparecido{};
        usuarios_.edit();
    }
    // Each listed column is set by name, the code included.
    for (const auto& [nombre, valor] : valores) usuarios_.fieldByName(nombre).setValue(valor);
}

void ReglasUsuarios::Reposiciona(qint32 codigo) {
    usuarios_.close();
    // Reopens the browse select from the saved code onward, in code order, so the saved user is
    // the first row; rows without a name are left out.
    usuarios_.selectSql =
        QStringList{QStringLiteral("Select * From Usuarios"), QStringLiteral("where Denominacion is not null"),
                    QStringLiteral("  and CodigoUsuarios >= :InCodigo"), QStringLiteral("Order By CodigoUsuarios")};
    usuarios_.param(QStringLiteral("InCodigo")).setInteger(codigo);
    usuarios_.Abre();
    usuarios_.GuardaTope();
}

ReglasUsuarios::Resultado ReglasUsuarios::Graba(const SeleccionUsuario& s) {
    const fb::DataSetState estado = usuarios_.state();
    // Only an add or an edit in progress can be saved; any other state is logged and reported as a
    // database failure, with no message shown.
    if (estado != fb::DataSetState::Insert && estado != fb::DataSetState::Edit) {
        qCWarning(lcShell, "Grabar usuario sin fila en alta ni en modificación");
        return Resultado::FalloBaseDatos;
    }
    const bool alta = estado == fb::DataSetState::Insert;

    if (usuarios_.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Nombre Usuario InCorrecto ..."));
        return Resultado::FaltaDenominacion;
    }
    const fb::Field& campoCodigo = usuarios_.fieldByName(kCodigo);
    // The code is checked as text so that an empty field is caught before asInteger reads it.
    if (campoCodigo.asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Código Usuario InCorrecto ..."));
        return Resultado::FaltaCodigo;
    }
    const qint32 codigo = campoCodigo.asInteger();
    // Only an add checks for a duplicate code.
    if (alta) {
        try {
            if (dm_.ExisteUsuario(codigo)) {
                Error(QStringLiteral("Codigo Usuario Ya Existe ..."));
                return Resultado::CodigoExiste;
            }
        } catch (const fb::Error& e) {
            qCWarning(lcShell) << "Comprobando el usuario" << codigo << ":" << e.message();
            Error(e.message());
            return Resultado::FalloBaseDatos;
        }
    }

    // The mail password before anything is touched: a refusal leaves the row as it is.
    QString mail;
    TDatosCampo declaracion;
    usuarios_.DatosCampo(kPalabraPasoMail, declaracion);
    // The protected form must fit the column's declared length, which is measured from the UTF-8
    // byte count of the typed text. An empty entry, or a column with no declared length, skips the
    // check.
    if (declaracion.Longitud > 0 && !s.PalabraPasoMail.isEmpty() &&
        core::SecretoProtegido::LongitudProtegida(static_cast<int>(s.PalabraPasoMail.toUtf8().size())) >
            declaracion.Longitud) {
        Error(QStringLiteral("Password Mail demasiado larga ..."));
        return Resultado::FalloPalabraPasoMail;
    }
    try {
        mail = PalabraPasoMailAGuardar(s.PalabraPasoMail, usuarios_.fieldByName(kPalabraPasoMail).asString());
    } catch (const core::ErrorSecreto& e) {
        qCWarning(lcShell) << "Protegiendo la Password Mail:" << e.what();
        Error(e.texto());
        return Resultado::FalloPalabraPasoMail;
    }

    // The row as the form left it, and as it is written.
    Valores originales;
    for (int i = 0; i < usuarios_.fieldCount(); ++i) {
        const fb::Field& f = usuarios_.field(i);
        // Only data fields are copied, with the values the form left in them.
        if (f.kind() == fb::FieldKind::Data) originales.emplace_back(f.name(), f.value());
    }
    Valores grabados = originales;
    // Sets every entry whose name matches without regard to case; a name absent from the row
    // changes nothing.
    const auto pon = [&grabados](const QString& nombre, const fb::Value& valor) {
        for (auto& [n, v] : grabados)
            if (n.compare(nombre, Qt::CaseInsensitive) == 0) v = valor;
    };
    pon(kPalabraPaso, PalabraPasoAGuardar(s.PalabraPaso, usuarios_.fieldByName(kPalabraPaso).asString(), alta));
    // An empty mail password is written as null.
    pon(kPalabraPasoMail, mail.isEmpty() ? fb::Value() : fb::Value(mail));
    pon(kCodigo, fb::Value(codigo));
    pon(QStringLiteral("Almacen"), fb::Value(s.Almacen.trimmed()));
    pon(QStringLiteral("Caja"), fb::Value(FuncionesTexto::TextoToEntero(s.Caja)));
    // The collaborator is written only when the form offers one; otherwise the row's current value
    // stays.
    if (s.HayColaborador) pon(QStringLiteral("Colaborador"), fb::Value(s.Colaborador.trimmed()));

    // The pending change goes, and the row is written afresh in one transaction.
    usuarios_.Deshace();
    // The transaction comes from the dataset, so the guard covers the reopen, the post and the
    // commit.
    fb::Transaction* tr = usuarios_.transaction();
    QString fallo;
    {
        fb::TransactionGuard guard(*tr);
        try {
            PonFila(alta, codigo, grabados);
            usuarios_.post();
            guard.commit();
        } catch (const UsuarioDesaparecido&) {
            fallo = QStringLiteral("Usuario No Existe ...");
        } catch (const std::exception& e) {
            qCWarning(lcShell) << "Grabando el usuario" << codigo << ":" << e.what();
            fallo = core::TextoExcepcion(e);
        }
    }
    if (!fallo.isEmpty()) {
        Error(fallo);
        // What the user typed stays on the form, to be put right and saved again.
        try {
            // Uses originales, so the passwords go back as the form had them, not hashed or
            // protected.
            PonFila(alta, codigo, originales);
        } catch (const UsuarioDesaparecido&) {
            qCWarning(lcShell, "El usuario %d ya no existe", codigo);
        } catch (const std::exception& e) {
            qCWarning(lcShell) << "Recuperando la fila del usuario" << codigo << ":" << e.what();
        }
        return Resultado::FalloBaseDatos;
    }
    // Reached only after a commit.
    Reposiciona(codigo);
    return Resultado::Grabado;
}
