// Asio compiled once for the whole program (BOOST_ASIO_SEPARATE_COMPILATION is defined for every
// target): the other files see only its declarations and templates.
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
