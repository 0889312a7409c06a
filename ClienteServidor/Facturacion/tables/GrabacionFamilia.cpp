#include "ClienteServidor/Facturacion/tables/GrabacionFamilia.h"

#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kParametroCodigo = QStringLiteral("InCodigo");

using Valores = std::vector<std::pair<QString, fb::Value>>;

bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

// The statement's lines, and the code as its parameter when the lines ask for one.
void PonSentencia(TIBDataGet& d, const QStringList& lineas, const QString& codigo) {
    d.selectSql = lineas;
    if (d.hasParam(kParametroCodigo)) d.param(kParametroCodigo).setValue(fb::Value(codigo));
}

void Escribe(TIBDataGet& d, const Valores& valores) {
    for (const auto& [nombre, valor] : valores)
        if (fb::Field* f = d.findField(nombre); f && f->kind() == fb::FieldKind::Data) f->setValue(valor);
}

}  // namespace

GrabacionFamilia::GrabacionFamilia(TIBDataGet& conjunto, PasosGrabacion pasos)
    : conjunto_(conjunto), pasos_(std::move(pasos)) {}

QString GrabacionFamilia::Entrecomilla(const QString& codigo) {
    QString t = codigo;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

GrabacionFamilia::Resultado GrabacionFamilia::Graba(const QString& codigo) {
    TIBDataGet& d = conjunto_;
    guardado_.clear();
    if (!d.active() || !EnEdicion(d)) {
        // A browsing row has nothing pending: neither branch applies.
        qCWarning(lcTablas, "Grabar %s sin fila en alta ni en edición", qUtf8Printable(d.NombreTabla));
        return Resultado::Fallo;
    }
    // What the focused field holds goes into the row first.
    emit d.updatingRecord();
    const bool alta = d.state() == fb::DataSetState::Insert;
    Valores valores;
    for (int i = 0; i < d.fieldCount(); ++i) {
        const fb::Field& f = d.field(i);
        if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
    }
    const QStringList ultimaSelect = d.selectSql;

    // The row is written afresh on a new transaction: what the card held is dropped.
    d.cancel();
    fb::Transaction* tr = d.transaction();
    if (!tr) {
        qCWarning(lcTablas, "%s no tiene transacción", qUtf8Printable(d.NombreTabla));
        return Resultado::Fallo;
    }
    fb::rollbackQuietly(*tr);

    // Puts the row back in insert or edit, on code, with the remembered values.
    const auto ponFila = [&](const QString& clave) {
        if (alta) {
            d.selectSql = ultimaSelect;
            if (!d.active()) d.open();
            pasos_.inserta ? d.insert() : d.append();
        } else {
            d.close();
            if (pasos_.reseleccion) PonSentencia(d, pasos_.reseleccion(clave), clave);
            d.open();
            if (d.isEmpty()) throw fb::Error(QStringLiteral("Registro No Existe ..."));
            d.edit();
        }
        Escribe(d, valores);
    };

    QString final = codigo;
    try {
        fb::TransactionGuard guard(*tr);
        if (alta && pasos_.libera) final = pasos_.libera(final);
        ponFila(final);
        if (pasos_.completa) pasos_.completa(d, alta, final);
        if (!pasos_.campoClave.isEmpty()) d.fieldByName(pasos_.campoClave).setValue(fb::Value(final));
        d.post();
        guard.commit();
    } catch (const std::exception& e) {
        qCWarning(lcTablas) << "Grabando" << d.NombreTabla << final << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        // The card stays open on what was typed, to be put right and saved again.
        try {
            if (d.active()) d.close();
            if (tr->active()) fb::rollbackQuietly(*tr);
            ponFila(codigo);
        } catch (const std::exception& r) {
            // The save's failure has been told; this only loses the typing, which the log says.
            qCWarning(lcTablas) << "Recuperando la fila de" << d.NombreTabla << codigo << ":" << r.what();
        }
        return Resultado::Fallo;
    }

    guardado_ = final;
    // The caller's list starts at the saved row; rows without a name stay out of it.
    try {
        d.close();
        if (tr->active()) {
            fb::TransactionGuard fin(*tr);
            fin.commit();
        }
        if (pasos_.reposicion) PonSentencia(d, pasos_.reposicion(final), final);
        // Always split into its parts: the rows before the saved code are read from them.
        d.AbrePaginado();
        if (d.active()) {
            d.GuardaTope();
            core::IncluyeAnteriores(d);
        }
    } catch (const std::exception& e) {
        // Saved all the same: the list is only shown again.
        qCWarning(lcTablas) << "Reabriendo" << d.NombreTabla << "desde" << final << ":" << e.what();
    }
    return Resultado::Grabado;
}
