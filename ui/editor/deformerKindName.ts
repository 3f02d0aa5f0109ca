import type { DeformerKind } from '../core/document/deformer';
import type { UiTextTable } from '../resources/uiTextCatalog';

/**
 * The interface's name of a deformation kind; saved deformers are named after it. A kind this
 * version does not know gets `unknown`.
 */
export function deformerKindName(text: UiTextTable, kind: DeformerKind | string, unknown = 'Deformer'): string {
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
      return unknown;
  }
}
