"""Texts of the spin wheel, the daily sign-in and the shop, for the language
table (tools/gen-content merges them). One entry per English key with its
fourteen translations in the table's column order:
CN DE ES FR ID IT JA KO PT RU TH TR VI ZH_TW."""

LANGUAGE_TEXTS = [
    ("Sign in every day: each day pays more than the last.", [
        "每天签到：每一天的奖励都比前一天更多。",
        "Melde dich jeden Tag an: Jeder Tag bringt mehr als der vorige.",
        "Inicia sesión cada día: cada día paga más que el anterior.",
        "Connectez-vous chaque jour : chaque jour rapporte plus que le précédent.",
        "Absen setiap hari: setiap hari memberi lebih banyak dari hari sebelumnya.",
        "Accedi ogni giorno: ogni giorno paga più del precedente.",
        "毎日ログイン：日ごとに報酬が増えます。",
        "매일 출석하세요: 날마다 보상이 더 커집니다.",
        "Entre todos os dias: cada dia paga mais que o anterior.",
        "Заходите каждый день: каждый следующий день приносит больше.",
        "เช็คอินทุกวัน: แต่ละวันได้รางวัลมากกว่าวันก่อน",
        "Her gün giriş yap: her gün bir öncekinden fazla kazandırır.",
        "Điểm danh mỗi ngày: mỗi ngày nhận nhiều hơn ngày trước.",
        "每天簽到：每一天的獎勵都比前一天更多。",
    ]),
]
