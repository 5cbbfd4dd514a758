// Beast compiled once for the whole program (BOOST_BEAST_SEPARATE_COMPILATION is defined for
// every target).
#include <boost/beast/src.hpp>
