import type { WarpKind } from '../editor/transformActions';

/** The tools that work through a transform session: choosing one opens it, leaving one cancels it. */
export const warpTools: ReadonlySet<string> = new Set(['transform', 'puppet', 'mesh']);

/** The session a warp tool opens; null for other tools. */
export function warpKindOfTool(tool: string): WarpKind | null {
  if (tool === 'transform') return 'freeTransform';
  return tool === 'puppet' || tool === 'mesh' ? tool : null;
}

/** The tool that edits a deformation of the kind: a Bézier mesh is the mesh tool's, a free transform the transform tool's. */
export function toolOfWarpKind(kind: string): string {
  if (kind === 'freeTransform') return 'transform';
  return kind === 'bezierMesh' ? 'mesh' : kind;
}
