import type { DeformerKind } from '../core/document/deformer';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** The interface's name of a deformation kind; saved deformers are named after it. */
export function deformerKindName(text: UiTextTable, kind: DeformerKind | string): string {
  switch (kind) {
    case 'rotate':
      return text['deform.kindRotate'];
    case 'mesh':
      return text['tool.mesh'];
    case 'bezierMesh':
      return text['deform.kindBezier'];
    case 'puppet':
      return text['tool.puppet'];
    case 'freeTransform':
      return text['deform.kindFreeTransform'];
    default:
      return 'Deformer';
  }
}
