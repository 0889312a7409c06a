// The check an area's registry test makes: the area registers each of its forms under its class
// name and nothing else, and each name makes a form of that class on the company's data modules.
#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

namespace pruebas {

// `registra` is the area's registration; `compartidas` names the class that serves a name when one
// class serves several.
inline void CompruebaRegistroArea(QStringList esperadas, const std::function<void()>& registra,
                                  const QMap<QString, QString>& compartidas = {}) {
    RegistroFormularios& r = RegistroFormularios::instancia();
    for (const QString& c : esperadas) r.Quita(c);
    const QStringList antes = r.Clases();
    registra();
    QStringList nuevas;
    for (const QString& c : r.Clases())
        if (!antes.contains(c)) nuevas << c.toUpper();
    nuevas.sort();
    esperadas.sort();
    EXPECT_EQ(nuevas, esperadas);

    for (const QString& c : esperadas) {
        SCOPED_TRACE(c.toStdString());
        std::unique_ptr<QWidget> w(r.Crea(c));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()).toUpper(), compartidas.value(c, c));
    }
}

}  // namespace pruebas
