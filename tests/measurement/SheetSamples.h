#pragma once

#include <QStringList>

// A small measurement: a title row and two services, with the header the reports print.
inline const QStringList sampleMeasurement = {
    QStringLiteral(
        "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, vcontrato, medidoq, "
        "medidov, medq, medperc, medv, acumulq, acumulv, saldop, saldov, sn1, obs) VALUES "
        "('1', '01.00', 'SERVIÇOS PRELIMINARES', 'Etapa_', NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL), "
        "('1.1', '01.01', 'Limpeza do terreno', 'm2', 12.5, 100, 1250, 20, 250, 40, 0.4, 500, "
        "60, 750, 0.3012, 500, -1, 'frente da obra'), "
        "('1.2', '01.02', 'Locação da obra', 'm', 8.2, 50, 410, 0, 0, 10, 0.2, 82, 10, 82, "
        "0.1976, 328, 0, 'gabarito')"),
    QStringLiteral("UPDATE Dados SET Obra = 'Escola Municipal Horizonte', "
                   "Empresa = 'Construtora Horizonte Ltda', Cliente = 'Prefeitura de Vila Nova', "
                   "Contrato = 'CT-12/2024', data = '2024-03-05', TotalMedido = 1660, "
                   "\"Númerodamed\" = '3', \"Período\" = 'fevereiro de 2024', feito = 'Ana Lima'"),
};
