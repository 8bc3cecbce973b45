#include "engine/render/GpuShapes.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
// The instanced drawing of WebGL 1's extension is declared only with the prototypes asked for.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#endif

namespace engine::render {

#ifdef __EMSCRIPTEN__
namespace {

constexpr std::array kShapes = {MeshShape::Box,  MeshShape::Sphere,  MeshShape::Cylinder,
                                MeshShape::Cone, MeshShape::Capsule, MeshShape::Disc,
                                MeshShape::Plane};
/// Attribute slots. SDL's renderer uses 0 to 2 for its own triangles and sets their pointers
/// before each of its draws; 0 and 1 are always enabled there, 2 (its texture coordinates) only
/// while it samples, so that one is turned off for the shapes and back on after them. The
/// shape's placement and colour come once per shape (3 to 6).
constexpr GLuint kCorner = 0;
constexpr GLuint kSdlTextureSlot = 2;
constexpr GLuint kNormal = 1;
constexpr GLuint kFirstRow = 3;
constexpr GLuint kColor = 6;
constexpr GLuint kFirstInstanceSlot = kFirstRow;
constexpr GLuint kLastInstanceSlot = kColor;
/// Each mesh corner: its place and its face's normal, in the shape's own space.
constexpr int kCornerFloats = 6;
/// Each shape: the three rows of its shape-to-world matrix, then its colour, whose alpha says
/// whether it is shaded (1) or glows (0); every handed shape is opaque.
constexpr int kInstanceFloats = 16;

// Moves a corner by its shape's rows, turns its face's normal by the matrix's cofactors (the
// inverse transpose up to scale, with the mirror's sign, as the CPU's cross product of moved
// corners gives it) and shades the face by the fixed light. Every corner of a face carries the
// face's normal, so a face is one colour.
constexpr const char* kVertexShader = R"(
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_toLight;
uniform vec3 u_light;  // ambient, diffuse, glow lift
uniform float u_doubleSided;
attribute vec3 a_corner;
attribute vec3 a_normal;
attribute vec4 a_row0;
attribute vec4 a_row1;
attribute vec4 a_row2;
attribute vec4 a_color;
varying vec4 v_color;
void main() {
    vec4 local = vec4(a_corner, 1.0);
    vec3 world = vec3(dot(a_row0, local), dot(a_row1, local), dot(a_row2, local));
    vec3 c0 = vec3(a_row0.x, a_row1.x, a_row2.x);
    vec3 c1 = vec3(a_row0.y, a_row1.y, a_row2.y);
    vec3 c2 = vec3(a_row0.z, a_row1.z, a_row2.z);
    vec3 normal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * a_normal;
    if (dot(c0, cross(c1, c2)) < 0.0) {
        normal = -normal;
    }
    if (u_doubleSided > 0.5 && dot(normal, world - u_eye) >= 0.0) {
        normal = -normal;  // the side seen
    }
    normal = normalize(normal);
    float light = u_light.x + u_light.y * max(0.0, dot(normal, u_toLight));
    vec3 shaded = a_color.rgb * light;
    vec3 glowing = mix(a_color.rgb, vec3(1.0), u_light.z);
    v_color = vec4(a_color.a > 0.5 ? shaded : glowing, 1.0);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Triangles already in drawing pixels, placed at their depth along the view as the shapes'
// projection places it, so that the depth test hides them behind nearer shapes. Built twice:
// sampling the atlas, and without it for plain triangles (kSamplesAtlas undefined).
constexpr const char* kCornerVertexShader = R"(
uniform vec2 u_surface;
uniform vec2 u_depth;  // scale, offset
attribute vec2 a_position;
attribute vec4 a_color;
attribute float a_depth;
varying vec4 v_color;
#ifdef kSamplesAtlas
attribute vec2 a_uv;
varying vec2 v_uv;
#endif
void main() {
    v_color = a_color;
#ifdef kSamplesAtlas
    v_uv = a_uv;
#endif
    float depth = clamp(u_depth.x + u_depth.y / max(a_depth, 1e-4), -1.0, 1.0);
    gl_Position = vec4(a_position.x / u_surface.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_surface.y * 2.0, depth, 1.0);
}
)";

// The atlas holds SDL's ARGB layout in RGBA's bytes: red and blue change places, as SDL's own
// shader for such a texture does.
constexpr const char* kCornerFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
#ifdef kSamplesAtlas
uniform sampler2D u_atlas;
varying vec2 v_uv;
#endif
void main() {
#ifdef kSamplesAtlas
    gl_FragColor = texture2D(u_atlas, v_uv).bgra * v_color;
#else
    gl_FragColor = v_color;
#endif
}
)";

constexpr const char* kSamplesAtlas = "#define kSamplesAtlas 1\n";

/// Attribute slots of the corners' program.
constexpr GLuint kCornerPosition = 0;
constexpr GLuint kCornerColor = 1;
constexpr GLuint kCornerUv = 3;
constexpr GLuint kCornerDepth = 4;

/// A shader of the source after the prefix (definitions, or empty).
GLuint CompileShader(GLenum type, const char* prefix, const char* source) {
    const GLuint shader = glCreateShader(type);
    const std::array<const char*, 2> parts = {prefix, source};
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Warning(std::string("The GPU's shape shader did not compile: ") + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// A program of two shaders, each after the prefix, with its attributes at the slots given.
GLuint LinkProgram(const char* prefix, const char* vertexSource, const char* fragmentSource,
                   std::initializer_list<std::pair<GLuint, const char*>> attributes) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, prefix, vertexSource);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, prefix, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    for (const auto& [slot, name] : attributes) {
        glBindAttribLocation(program, slot, name);
    }
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Log::Warning("The GPU's shape shader did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

/// Whether the current context can draw the shapes: a depth buffer, instanced drawing (an
/// extension of WebGL 1 that every phone's browser has) and room for the attribute slots.
bool ContextCanDrawShapes() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context == 0 || !emscripten_webgl_enable_extension(context, "ANGLE_instanced_arrays")) {
        return false;
    }
    GLint depthBits = 0;
    GLint slots = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &slots);
    return depthBits > 0 && slots > static_cast<GLint>(kLastInstanceSlot);
}

void AppendCorner(std::vector<float>& out, const Vec3& corner, const Vec3& normal) {
    out.insert(out.end(), {corner.x, corner.y, corner.z, normal.x, normal.y, normal.z});
}

/// SDL's blending of its blended draws (SDL_BLENDMODE_BLEND), the only one the canvas's atlas
/// path draws with: the blending functions are not asked of the GL, as asking waits for the GPU
/// to finish what it was given (a browser answers them only from its GPU process).
void BlendAsSdl() {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

/// What SDL's renderer keeps in its own books of the GL state, kept while the shapes' drawing
/// changes it and put back after: SDL does not look at the GL state again before its next draw.
/// SDL's queue is sent first (what it queued lies under what is drawn here), and the viewport is
/// set to the whole output, as SDL's own is. Only what the browser answers without its GPU
/// process is asked.
class KeptSdlState {
  public:
    explicit KeptSdlState(SDL_Renderer* renderer) {
        SDL_RenderFlush(renderer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_);
        glGetVertexAttribiv(kSdlTextureSlot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &sampling_);
        blending_ = glIsEnabled(GL_BLEND);
        glDisableVertexAttribArray(kSdlTextureSlot);
        SDL_GetRendererOutputSize(renderer, &width_, &height_);
        glViewport(0, 0, width_, height_);
    }
    ~KeptSdlState() {
        glDisable(GL_DEPTH_TEST);
        glUseProgram(static_cast<GLuint>(program_));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer_));
        if (sampling_ == GL_TRUE) {
            glEnableVertexAttribArray(kSdlTextureSlot);
        }
        if (blending_ == GL_TRUE) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        BlendAsSdl();
    }
    KeptSdlState(const KeptSdlState&) = delete;
    KeptSdlState& operator=(const KeptSdlState&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    GLint program_ = 0;
    GLint buffer_ = 0;
    GLint sampling_ = GL_FALSE;
    GLboolean blending_ = GL_FALSE;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

struct GpuShapes::Impl {
    /// Where a shape's mesh lies in the mesh buffer, in corners.
    struct MeshRange {
        GLint first = 0;
        GLsizei count = 0;
        bool doubleSided = false;
    };
    /// The handed shapes of one mesh and one handedness: one instanced draw.
    struct Group {
        std::size_t first = 0;  ///< In shapes, into the frame's instance data.
        std::size_t count = 0;
    };

    /// A program of the triangles in drawing pixels and its uniforms.
    struct CornerProgram {
        GLuint program = 0;
        GLint surface = -1;
        GLint depth = -1;
        GLint atlas = -1;  ///< -1 where it samples nothing.
    };

    SDL_Renderer* renderer = nullptr;
    GLuint program = 0;
    CornerProgram atlasCorners;
    CornerProgram plainCorners;
    GLuint cornerBuffer = 0;
    GLuint meshBuffer = 0;
    GLuint instanceBuffer = 0;
    GLint viewProjection = -1;
    GLint eye = -1;
    GLint toLight = -1;
    GLint light = -1;
    GLint doubleSided = -1;
    std::array<MeshRange, kShapes.size()> meshes{};
    // Kept between frames so that drawing allocates nothing once warm.
    std::array<Group, kShapes.size() * 2> groups{};
    std::vector<float> instances;

    ~Impl() {
        glDeleteBuffers(1, &meshBuffer);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &cornerBuffer);
        glDeleteProgram(program);
        glDeleteProgram(atlasCorners.program);
        glDeleteProgram(plainCorners.program);
    }

    void UploadMeshes() {
        std::vector<float> corners;
        for (std::size_t i = 0; i < kShapes.size(); ++i) {
            const Mesh& mesh = Mesh::Of(kShapes[i]);
            meshes[i].first = static_cast<GLint>(corners.size() / kCornerFloats);
            meshes[i].doubleSided = mesh.doubleSided;
            for (const auto& triangle : mesh.triangles) {
                const Vec3& a = mesh.vertices[triangle[0]];
                const Vec3& b = mesh.vertices[triangle[1]];
                const Vec3& c = mesh.vertices[triangle[2]];
                const Vec3 normal = glm::cross(b - a, c - a);
                for (const Vec3* corner : {&a, &b, &c}) {
                    AppendCorner(corners, *corner, normal);
                }
            }
            meshes[i].count =
                static_cast<GLsizei>(corners.size() / kCornerFloats) - meshes[i].first;
        }
        glGenBuffers(1, &meshBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, meshBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                     corners.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &instanceBuffer);
    }

    static std::size_t GroupOf(const DrawShape& shape) {
        const bool mirrored = glm::determinant(glm::mat3(shape.localToWorld)) < 0.0f;
        return static_cast<std::size_t>(shape.shape) * 2 + (mirrored ? 1 : 0);
    }

    /// Writes the shapes' rows and colours group by group.
    void GatherInstances(const std::vector<DrawShape>& shapes) {
        groups.fill(Group{});
        for (const DrawShape& shape : shapes) {
            ++groups[GroupOf(shape)].count;
        }
        std::size_t at = 0;
        for (Group& group : groups) {
            group.first = at;
            at += group.count;
        }
        instances.resize(shapes.size() * kInstanceFloats);
        std::array<std::size_t, kShapes.size() * 2> filled{};
        for (const DrawShape& shape : shapes) {
            const std::size_t group = GroupOf(shape);
            float* out =
                instances.data() + (groups[group].first + filled[group]++) * kInstanceFloats;
            const Mat4& m = shape.localToWorld;
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column) {
                    *out++ = m[column][row];
                }
            }
            std::memcpy(out, &shape.color, 3 * sizeof(float));
            out[3] = shape.glow ? 0.0f : 1.0f;
        }
    }

    void SetUniforms(const ShapeView& view) {
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniform3f(eye, view.eye.x, view.eye.y, view.eye.z);
        const Vec3 towardLight = Lighting::ToLight();
        glUniform3f(toLight, towardLight.x, towardLight.y, towardLight.z);
        glUniform3f(light, Lighting::kAmbient, Lighting::kDiffuse, Lighting::kGlowLift);
    }

    void DrawGroup(std::size_t index) {
        const Group& group = groups[index];
        if (group.count == 0) {
            return;
        }
        const MeshRange& mesh = meshes[index / 2];
        const bool mirrored = index % 2 == 1;
        if (mesh.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // The world and the camera are left-handed: a face turned to the camera winds
            // clockwise on the screen, unless a mirroring scale turned it around.
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        glUniform1f(doubleSided, mesh.doubleSided ? 1.0f : 0.0f);
        constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
        const std::size_t offset = group.first * kStride;
        for (GLuint row = 0; row < 3; ++row) {
            glVertexAttribPointer(kFirstRow + row, 4, GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offset + row * 4 * sizeof(float)));
        }
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offset + 12 * sizeof(float)));
        glDrawArraysInstancedANGLE(GL_TRIANGLES, mesh.first, mesh.count,
                                   static_cast<GLsizei>(group.count));
    }

    void BindCorners() {
        glBindBuffer(GL_ARRAY_BUFFER, meshBuffer);
        constexpr GLsizei kStride = kCornerFloats * sizeof(float);
        glVertexAttribPointer(kCorner, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    }

    void Draw(const std::vector<DrawShape>& shapes, const Layers& layers, SDL_Texture* atlas,
              const ShapeView& view) {
        GatherInstances(shapes);
        const KeptSdlState kept(renderer);
        // Bound only now that SDL's queue is sent: its draws bind their own textures.
        const bool corners =
            !layers.corners.empty() && SDL_GL_BindTexture(atlas, nullptr, nullptr) == 0;
        if (corners) {
            UploadCorners(layers.corners);
            SetCornerUniforms(view, kept);
            DrawCorners(layers, 0, layers.worldBegin);  // the ground, in its order
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawShapes(view);
        if (corners) {
            // Blended: what lies behind the world's effects stays visible.
            glDepthMask(GL_FALSE);
            DrawCorners(layers, layers.worldBegin, layers.worldEnd);
            glDepthMask(GL_TRUE);
            glDisable(GL_DEPTH_TEST);
            DrawCorners(layers, layers.worldEnd, layers.corners.size());
            SDL_GL_UnbindTexture(atlas);  // SDL binds its own texture again at its next draw
        }
    }

    void DrawShapes(const ShapeView& view) {
        glUseProgram(program);
        SetUniforms(view);
        BindCorners();
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                     instances.data(), GL_STREAM_DRAW);
        for (GLuint slot = kFirstInstanceSlot; slot <= kLastInstanceSlot; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisorANGLE(slot, 1);
        }
        for (std::size_t group = 0; group < groups.size(); ++group) {
            DrawGroup(group);
        }
        for (GLuint slot = kFirstInstanceSlot; slot <= kLastInstanceSlot; ++slot) {
            glVertexAttribDivisorANGLE(slot, 0);
            glDisableVertexAttribArray(slot);
        }
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
    }

    void UploadCorners(const std::vector<Corner>& corners) {
        glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)),
                     corners.data(), GL_STREAM_DRAW);
    }

    /// Blends the uploaded corners [first, end) in their order, the plain runs among them
    /// without sampling. The shapes' drawing takes the same attribute slots, so they are pointed
    /// at the corners for each range.
    void DrawCorners(const Layers& layers, std::size_t first, std::size_t end) {
        if (first >= end) {
            return;
        }
        glEnable(GL_BLEND);
        BlendAsSdl();
        PointAtCorners();
        std::size_t at = first;
        for (const PlainRun& run : layers.plainRuns) {
            const std::size_t runFirst = std::max(run.first, at);
            const std::size_t runEnd = std::min(run.end, end);
            if (runFirst < runEnd) {
                DrawCornerRange(atlasCorners, at, runFirst);
                DrawCornerRange(plainCorners, runFirst, runEnd);
                at = runEnd;
            }
        }
        DrawCornerRange(atlasCorners, at, end);
        glDisableVertexAttribArray(kCornerUv);
        glDisableVertexAttribArray(kCornerDepth);
    }

    void PointAtCorners() {
        glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
        constexpr GLsizei kStride = sizeof(Corner);
        glVertexAttribPointer(kCornerPosition, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Corner, x)));
        glVertexAttribPointer(kCornerColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                              reinterpret_cast<const void*>(offsetof(Corner, red)));
        glVertexAttribPointer(kCornerUv, 2, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Corner, u)));
        glVertexAttribPointer(kCornerDepth, 1, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offsetof(Corner, depth)));
        glEnableVertexAttribArray(kCornerUv);
        glEnableVertexAttribArray(kCornerDepth);
    }

    /// A program's uniforms stay with it: both are set once a frame.
    void SetCornerUniforms(const ShapeView& view, const KeptSdlState& kept) const {
        for (const CornerProgram* corners : {&atlasCorners, &plainCorners}) {
            glUseProgram(corners->program);
            glUniform2f(corners->surface, static_cast<float>(kept.Width()),
                        static_cast<float>(kept.Height()));
            glUniform2f(corners->depth, view.depthScale, view.depthOffset);
            if (corners->atlas >= 0) {
                glUniform1i(corners->atlas, 0);
            }
        }
    }

    static void DrawCornerRange(const CornerProgram& corners, std::size_t first, std::size_t end) {
        if (first >= end) {
            return;
        }
        glUseProgram(corners.program);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
    }

    /// Links the corners' program, sampling the atlas or not.
    static CornerProgram LinkCornerProgram(bool samplesAtlas) {
        CornerProgram corners;
        corners.program = LinkProgram(samplesAtlas ? kSamplesAtlas : "", kCornerVertexShader,
                                      kCornerFragmentShader,
                                      {{kCornerPosition, "a_position"},
                                       {kCornerColor, "a_color"},
                                       {kCornerUv, "a_uv"},
                                       {kCornerDepth, "a_depth"}});
        corners.surface = glGetUniformLocation(corners.program, "u_surface");
        corners.depth = glGetUniformLocation(corners.program, "u_depth");
        corners.atlas = samplesAtlas ? glGetUniformLocation(corners.program, "u_atlas") : -1;
        return corners;
    }
};

std::unique_ptr<GpuShapes> GpuShapes::Make(SDL_Renderer* renderer) {
    SDL_RenderFlush(renderer);  // makes the renderer's context the current one
    if (!ContextCanDrawShapes()) {
        Log::Info("The window's GPU cannot draw the shapes; they are projected on the CPU");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->program = LinkProgram("", kVertexShader, kFragmentShader,
                                {{kCorner, "a_corner"},
                                 {kNormal, "a_normal"},
                                 {kFirstRow, "a_row0"},
                                 {kFirstRow + 1, "a_row1"},
                                 {kFirstRow + 2, "a_row2"},
                                 {kColor, "a_color"}});
    impl->atlasCorners = Impl::LinkCornerProgram(true);
    impl->plainCorners = Impl::LinkCornerProgram(false);
    if (impl->program == 0 || impl->atlasCorners.program == 0 || impl->plainCorners.program == 0) {
        return nullptr;
    }
    impl->viewProjection = glGetUniformLocation(impl->program, "u_viewProjection");
    impl->eye = glGetUniformLocation(impl->program, "u_eye");
    impl->toLight = glGetUniformLocation(impl->program, "u_toLight");
    impl->light = glGetUniformLocation(impl->program, "u_light");
    impl->doubleSided = glGetUniformLocation(impl->program, "u_doubleSided");
    GLint sdlBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &sdlBuffer);
    impl->UploadMeshes();
    glGenBuffers(1, &impl->cornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(sdlBuffer));
    return std::unique_ptr<GpuShapes>(new GpuShapes(std::move(impl)));
}

void GpuShapes::Draw(const std::vector<DrawShape>& shapes, const Layers& layers, SDL_Texture* atlas,
                     const ShapeView& view) {
    impl_->Draw(shapes, layers, atlas, view);
}

#else

// Without a browser's WebGL there is no GPU to hand shapes to.
struct GpuShapes::Impl {};

std::unique_ptr<GpuShapes> GpuShapes::Make(SDL_Renderer* /*renderer*/) {
    return nullptr;
}

void GpuShapes::Draw(const std::vector<DrawShape>& /*shapes*/, const Layers& /*layers*/,
                     SDL_Texture* /*atlas*/, const ShapeView& /*view*/) {}

#endif

void GpuShapes::Layers::AddPlainTriangle(std::size_t first, float area) {
    if (plainRuns.empty() || plainRuns.back().end != first) {
        plainRuns.push_back(PlainRun{first, first, 0.0f});
    }
    plainRuns.back().end = first + 3;
    plainRuns.back().area += area;
}

void GpuShapes::Layers::KeepLargePlainRuns(float drawingArea) {
    const float least = kPlainRunShare * drawingArea;
    std::erase_if(plainRuns, [least](const PlainRun& run) { return run.area < least; });
}

GpuShapes::GpuShapes(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GpuShapes::~GpuShapes() = default;

}  // namespace engine::render
