export const docPerspectives = ['front', 'side', 'top', 'iso'] as const;

export type DocPerspective = (typeof docPerspectives)[number];

export const docRoles = ['character', 'tile', 'object', 'building'] as const;

export type DocRole = (typeof docRoles)[number];

/** The document's type declaration. */
export interface DocMeta {
  perspective?: DocPerspective;
  /** 4..256. */
  baseSize?: number;
  role?: DocRole;
}
