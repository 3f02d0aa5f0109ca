import type { UiTextTable } from '../resources/uiTextCatalog';

/** The label of a deformer kind; a kind this version does not know shows as its raw id. */
export function deformerKindLabel(text: UiTextTable, kind: string): string {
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
      return kind;
  }
}
