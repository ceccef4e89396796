-- The chart window's data file: orders of products and their prices. The chart window starts
-- from the rows of the first order; the program ships it without orders, so a chart starts empty.
CREATE TABLE Transacoes (
    PedidoNo INTEGER,
    ProdutoNo TEXT,
    UnidadesVendidas TEXT
);

CREATE TABLE Produtos (
    ProdutoNo TEXT,
    Preco CURRENCY
);
