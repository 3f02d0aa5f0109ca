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

/** A change of the declaration: a value sets its field, null clears it, an absent field stays. */
export type DocMetaPatch = { [Field in keyof DocMeta]?: DocMeta[Field] | null };
