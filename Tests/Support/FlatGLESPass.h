#pragma once
// One pass of a shader script for the OpenGL ES 2.0 device whose vertex program only places the
// vertex by the MVP matrix, for tests and benchmarks that care about what a pass writes.

#include <string>

namespace Tarne::TestSupport
{
// `state` (tags, blending, each line tab-indented twice) stands before the programs; `fragment` is
// the fragment program's source.
inline std::string FlatGLESPass(const std::string& state, const std::string& fragment)
{
    return "\tPass {\n" + state + R"(		Program "vp" { SubProgram "gles " { Bind "vertex" vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
)" + fragment + R"(
#endif
" } }
		Program "fp" { SubProgram "gles " { "!!GLES" } }
	}
)";
}
} // namespace Tarne::TestSupport
