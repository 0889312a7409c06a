/*
 * Shows three search fields (card, name, mobile) and a Si/No pair. Each field has a "..." button
 * whose only job is to move the focus into that field. "Si" passes the three texts to
 * Televenta::BuscaFicha on the invoicing data module's connection, stores the answer in Encontrada
 * and accepts the dialog. A thrown error is logged and shown as an error message, and the dialog
 * stays open with Encontrada unchanged. "No" rejects. Callers should read Encontrada only after an
 * accepted exec.
 */
#include "ClienteServidor/Facturacion/pos/THBUSCARFICHAS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"

THBUSCARFICHAS::THBUSCARFICHAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THBUSCARFICHAS"));
    setWindowTitle(QStringLiteral("Buscar Fichas"));
    auto* g = new QGridLayout;
    // Builds one row of the grid: a label in column 0, a field of at most 12 characters in column
    // 1 and its tool button in column 2. The button is handed back through the reference parameter
    // and the field is the return value, so each call fills two members.
    auto campo = [&](int fila, const char* nombre, const QString& etiqueta, const char* boton, QToolButton*& b) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(12);
        e->setMinimumHeight(37);
        b = new QToolButton(this);
        b->setObjectName(QLatin1String(boton));
        b->setText(QStringLiteral("..."));
        b->setMinimumHeight(37);
        // The button never takes the focus itself, so a click leaves the focus in its field and
        // not on the button.
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(etiqueta, this), fila, 0);
        g->addWidget(e, fila, 1);
        g->addWidget(b, fila, 2);
        // The button gives the field the focus, where the on-screen keyboard of a touch station opens.
        connect(b, &QToolButton::clicked, e, [e] { e->setFocus(Qt::MouseFocusReason); });
        return e;
    };
    ETarjeta = campo(0, "ETarjeta", QStringLiteral("TARJETA"), "SpeedButton32", SpeedButton32);
    EDenominacion = campo(1, "EDenominacion", QStringLiteral("NOMBRE"), "SpeedButton1", SpeedButton1);
    EMovil = campo(2, "EMovil", QStringLiteral("MOVIL"), "SpeedButton6", SpeedButton6);
    BSiNoSi = new QPushButton(QStringLiteral("Si"), this);
    BSiNoSi->setObjectName(QStringLiteral("BSiNoSi"));
    BSiNoNo = new QPushButton(QStringLiteral("No"), this);
    BSiNoNo->setObjectName(QStringLiteral("BSiNoNo"));
    for (QPushButton* b : {BSiNoSi, BSiNoNo}) {
        // With auto-default off, Enter in a field does not press "Si", so no search starts by
        // accident.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BSiNoSi);
    h->addWidget(BSiNoNo);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(h);
    resize(551, 247);
    connect(BSiNoSi, &QPushButton::clicked, this, &THBUSCARFICHAS::BSiNoSiClick);
    connect(BSiNoNo, &QPushButton::clicked, this, &QDialog::reject);
}

void THBUSCARFICHAS::BSiNoSiClick() {
    try {
        // Encontrada is assigned only when the search returns; a throw leaves its earlier value as
        // it was.
        Encontrada =
            Televenta::BuscaFicha(DMFactu().DataFactu, ETarjeta->text(), EDenominacion->text(), EMovil->text());
    } catch (const std::exception& e) {
        // A database error carries its own message(); any other exception falls back to what(),
        // read as UTF-8.
        const auto* f = dynamic_cast<const fb::Error*>(&e);
        const QString texto = f ? f->message() : QString::fromUtf8(e.what());
        qCWarning(lcPos, "Búsqueda de fichas: %s", qUtf8Printable(texto));
        core::mensaje(core::TipoMensaje::Error, texto);
        // Returning before accept() keeps the dialog up, so the operator can correct the fields
        // and press "Si" again.
        return;
    }
    accept();
}
